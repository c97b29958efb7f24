// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_NGINX_RTMP_SERVER_H_
#define STREAMCORE_TEST_NGINX_RTMP_SERVER_H_

// A real RTMP server for tests: nginx with its RTMP module on a loopback
// port of its own, recording every published stream to
// <dir>/rec/<stream name>.flv. Stopped by the pid it was started with
// (kill -QUIT, which closes the recordings; -TERM when a publisher keeps
// it waiting), never by name.
//
// Threading: the test's thread.

#include <sys/types.h>

#include <string>

namespace streamcore::test {

class NginxRtmpServer {
 public:
  // `dir` must exist; the configuration, logs and recordings go there.
  explicit NginxRtmpServer(std::string dir);
  ~NginxRtmpServer();

  // Starts nginx on `port` (0: a free one the first time, the same one
  // again after Stop()) and waits until it accepts connections.
  bool Start(int port = 0);
  // Also terminates TLS on tls_port() in front of the RTMP port, with a
  // self-signed certificate for 127.0.0.1 that no system CA vouches for.
  void EnableTls() { tls_ = true; }
  int tls_port() const { return tls_port_; }
  void Stop();

  int port() const { return port_; }
  std::string RecordingPath(const std::string& stream_name) const;
  std::string ErrorLog() const;

 private:
  const std::string dir_;
  int port_ = 0;
  bool tls_ = false;
  int tls_port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_NGINX_RTMP_SERVER_H_
