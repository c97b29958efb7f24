// Copyright Orvo Studio authors.
#include "streamcore/test/self_signed_tls_server.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"

namespace streamcore {

namespace {

// A key and a certificate for "localhost" and 127.0.0.1, signed by the key.
X509* MakeSelfSignedCertificate(EVP_PKEY* key) {
  X509* certificate = X509_new();
  CHECK(certificate);
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* alt_names =
      X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  CHECK(alt_names);
  X509_add_ext(certificate, alt_names, -1);
  X509_EXTENSION_free(alt_names);
  CHECK(X509_sign(certificate, key, EVP_sha256()));
  return certificate;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  CHECK(key);
  X509* certificate = MakeSelfSignedCertificate(key);
  context_ = SSL_CTX_new(TLS_server_method());
  CHECK(context_);
  CHECK_EQ(SSL_CTX_use_certificate(context_, certificate), 1);
  CHECK_EQ(SSL_CTX_use_PrivateKey(context_, key), 1);
  X509_free(certificate);
  EVP_PKEY_free(key);
  tcp_server_.emplace(
      base::BindRepeating(&SelfSignedTlsServer::ServeConnection, base::Unretained(this)));
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
  tcp_server_.reset();
  SSL_CTX_free(context_);
}

void SelfSignedTlsServer::ServeConnection(int fd) {
  SSL* ssl = SSL_new(context_);
  CHECK(ssl);
  SSL_set_fd(ssl, fd);
  ++handshakes_begun_;
  // Blocking: a client that refuses the certificate closes the connection,
  // which ends the handshake here.
  if (SSL_accept(ssl) == 1) {
    char buffer[4096];
    int got = 0;
    while ((got = SSL_read(ssl, buffer, sizeof(buffer))) > 0)
      application_bytes_ += static_cast<size_t>(got);
  }
  SSL_free(ssl);
}

}  // namespace streamcore
