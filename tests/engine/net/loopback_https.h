/*
 * Makes a self-signed P-256 certificate, writes it and its key as PEM files into a temporary
 * folder, and serves HTTPS with them from a background thread. The constructor writes the files
 * before it builds the server that loads them; Start() binds a free port and launches the
 * listener, and the destructor stops and joins it. A client connects to url() with caFile() as its
 * trusted authority.
 */
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

// An HTTPS server on 127.0.0.1 for transport tests, with a self-signed certificate made for the
// test (valid for the IP address only, so "localhost" fails host verification). Register
// handlers on server(), then Start().
namespace nettest {

inline void WriteSelfSignedCertificate(const std::filesystem::path& certFile,
                                       const std::filesystem::path& keyFile) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  if (!key || !cert) throw std::runtime_error("cannot make a test certificate");
  // The field counts from zero: 2 means X.509 v3, the version that carries extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, so the certificate is its own authority.
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                   std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    // X509_add_ext stores a copy, so this extension still has to be freed here.
    X509_add_ext(cert.get(), extension, -1);
    X509_EXTENSION_free(extension);
  }
  // The signature covers everything set above, so signing comes last.
  X509_sign(cert.get(), key.get(), EVP_sha256());
  FILE* out = std::fopen(certFile.c_str(), "w");
  PEM_write_X509(out, cert.get());
  std::fclose(out);
  out = std::fopen(keyFile.c_str(), "w");
  PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
}

class LoopbackHttps {
 public:
  LoopbackHttps() {
    WriteSelfSignedCertificate(caFile(), dir_ / "key.pem");
    server_ = std::make_unique<httplib::SSLServer>(caFile().c_str(), (dir_ / "key.pem").c_str());
  }
  ~LoopbackHttps() {
    server_->stop();
    // Not joinable if Start() was never called.
    if (listener_.joinable()) listener_.join();
  }
  LoopbackHttps(const LoopbackHttps&) = delete;
  LoopbackHttps& operator=(const LoopbackHttps&) = delete;

  httplib::SSLServer& server() { return *server_; }

  void Start() {
    // Binding on the calling thread fixes port_ before the listener runs; Start() returns only
    // once the server is running.
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  int port() const { return port_; }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path caFile() const { return dir_ / "cert.pem"; }

 private:
  // Declared first, so dir_ can be read from it and the folder is destroyed after the server.
  test_support::TempFolder folder_{"mv-https"};
  const std::filesystem::path dir_ = folder_.path();
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread listener_;
  int port_ = 0;
};

}  // namespace nettest
