#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace backend {

struct CertificateFiles {
  std::filesystem::path certificate;  // PEM; clients use it as their CA file
  std::filesystem::path privateKey;   // PEM, readable by the owner only
};

// The service's certificate and key in `dir` ("backend-cert.pem", "backend-key.pem"). When
// either is missing, a new self-signed pair is made: an EC P-256 key and a ten-year X.509 v3
// certificate for IP 127.0.0.1 and DNS localhost that is its own CA.
std::optional<CertificateFiles> EnsureCertificate(const std::filesystem::path& dir,
                                                  std::string* error);

}  // namespace backend
