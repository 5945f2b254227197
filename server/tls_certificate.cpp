/*
 * Gives the service a TLS certificate and key on disk, making them when needed and reusing them on
 * later starts. EnsureCertificate returns at once when both files exist; otherwise it generates a
 * key, MakeCertificate builds and signs a certificate around it, and WritePair stores the two as
 * PEM. Keys, certificates, extensions and open files are held by unique_ptrs with the small
 * deleters below, so an early return frees them. A failed build or write comes back as nullopt
 * with a message.
 */
#include "server/tls_certificate.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace backend {
namespace {

// 315,360,000 seconds: ten years of 365 days, leap days not counted. It still fits a 32-bit long,
// the type X509_gmtime_adj takes.
constexpr long kValiditySeconds = 10L * 365 * 24 * 3600;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct ExtensionFree {
  void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

// The certificate is both issuer and subject in the context because it signs itself. The "hash"
// value is computed from the subject's public key, so the key must be set before this is called.
bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, ExtensionFree> extension(
      X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends it
  // after the others.
  return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

std::unique_ptr<X509, CertFree> MakeCertificate(EVP_PKEY* key) {
  std::unique_ptr<X509, CertFree> cert(X509_new());
  // X.509 counts versions from zero: 2 means v3, the version that allows extensions.
  if (!cert || X509_set_version(cert.get(), 2) != 1) return nullptr;
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
  serial[0] &= 0x7f;  // a positive serial number
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  const bool serialSet = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
  BN_free(number);
  if (!serialSet) return nullptr;
  // Starts an hour in the past, so a client whose clock runs a little behind does not find the
  // certificate not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValiditySeconds);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("MatchVault"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("MatchVault backend"), -1, -1,
                             0);
  if (X509_set_issuer_name(cert.get(), name) != 1 || X509_set_pubkey(cert.get(), key) != 1)
    return nullptr;
  if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
      !AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
      !AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"))
    return nullptr;
  // Signing comes last because the signature covers the fields and extensions set above.
  if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

// Opens a new file for writing with the given permissions, replacing an older one.
std::unique_ptr<FILE, FileClose> CreateFile(const std::filesystem::path& path, mode_t mode) {
  // open applies the umask to the mode and ignores the mode for a file that already exists, so
  // fchmod sets the exact bits afterwards.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return nullptr;
  ::fchmod(fd, mode);
  FILE* file = ::fdopen(fd, "w");
  if (file == nullptr) ::close(fd);
  return std::unique_ptr<FILE, FileClose>(file);
}

bool WritePair(const CertificateFiles& files, EVP_PKEY* key, X509* cert) {
  // Both are written under temporary names and renamed, certificate last, so a start that
  // stops half-way leaves no pair that looks complete.
  const std::filesystem::path keyTemp = files.privateKey.string() + ".tmp";
  const std::filesystem::path certTemp = files.certificate.string() + ".tmp";
  {
    // The inner scope closes, and so flushes, the file before it is renamed.
    std::unique_ptr<FILE, FileClose> out = CreateFile(keyTemp, 0600);
    if (!out || PEM_write_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
      return false;
  }
  {
    std::unique_ptr<FILE, FileClose> out = CreateFile(certTemp, 0644);
    if (!out || PEM_write_X509(out.get(), cert) != 1) return false;
  }
  std::error_code failure;
  std::filesystem::rename(keyTemp, files.privateKey, failure);
  if (failure) return false;
  std::filesystem::rename(certTemp, files.certificate, failure);
  return !failure;
}

}  // namespace

std::optional<CertificateFiles> EnsureCertificate(const std::filesystem::path& dir,
                                                  std::string* error) {
  const CertificateFiles files{dir / "backend-cert.pem", dir / "backend-key.pem"};
  // One file alone is not enough: both are then made anew, since a key and a certificate made
  // separately would not match.
  if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.privateKey))
    return files;
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertFree> cert = key ? MakeCertificate(key.get()) : nullptr;
  if (!cert) {
    if (error) *error = "cannot make the TLS certificate";
    return std::nullopt;
  }
  if (!WritePair(files, key.get(), cert.get())) {
    if (error) *error = "cannot write the TLS certificate into " + dir.string();
    return std::nullopt;
  }
  return files;
}

}  // namespace backend
