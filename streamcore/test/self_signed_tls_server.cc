// Copyright Orvo Studio authors.
#include "streamcore/test/self_signed_tls_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "base/check.h"
#include "base/check_op.h"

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

  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  CHECK_GE(listener_, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  CHECK_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  CHECK_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
  port_ = ntohs(address.sin_port);
  CHECK_EQ(listen(listener_, 16), 0);
  CHECK_EQ(pipe2(wake_pipe_, O_CLOEXEC), 0);
  thread_ = std::thread(&SelfSignedTlsServer::Serve, this);
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
  const char byte = 0;
  CHECK_EQ(write(wake_pipe_[1], &byte, 1), 1);
  thread_.join();
  close(listener_);
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
  SSL_CTX_free(context_);
}

void SelfSignedTlsServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      CHECK_EQ(errno, EINTR);
      continue;
    }
    if (fds[1].revents)
      return;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      ServeConnection(fd);
      close(fd);
    }
  }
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
