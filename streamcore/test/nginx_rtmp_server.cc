// Copyright Orvo Studio authors.
#include "streamcore/test/nginx_rtmp_server.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace streamcore::test {

namespace {

int UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return ok;
}

}  // namespace

NginxRtmpServer::NginxRtmpServer(std::string dir) : dir_(std::move(dir)) {
  mkdir((dir_ + "/rec").c_str(), 0755);
}

NginxRtmpServer::~NginxRtmpServer() {
  Stop();
}

bool NginxRtmpServer::Start(int port) {
  if (pid_ > 0)
    return false;
  if (port)
    port_ = port;
  else if (!port_)
    port_ = UnusedPort();
  if (tls_ && !tls_port_) {
    tls_port_ = UnusedPort();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        dir_ + "/key.pem -out " + dir_ + "/cert.pem >/dev/null 2>&1";
    if (system(command.c_str()) != 0)
      return false;
  }
  std::ofstream conf(dir_ + "/nginx.conf");
  conf << "user root;\n"
          "daemon off;\n"
          "master_process on;\n"
          "worker_processes 1;\n"
          "pid "
       << dir_ << "/nginx.pid;\n"
       << "error_log " << dir_ << "/error.log info;\n"
       << "load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
       << (tls_ ? "load_module /usr/lib/nginx/modules/ngx_stream_module.so;\n" : "")
       << "events { worker_connections 64; }\n"
          "rtmp { server { listen 127.0.0.1:"
       << port_
       << "; application live { live on; record all; record_unique off; record_path " << dir_
       << "/rec; } } }\n";
  if (tls_) {
    conf << "stream { server { listen 127.0.0.1:"
         << tls_port_ << " ssl; ssl_certificate " << dir_ << "/cert.pem; ssl_certificate_key "
         << dir_ << "/key.pem; proxy_pass 127.0.0.1:" << port_ << "; } }\n";
  }
  conf.close();
  pid_ = fork();
  if (pid_ == 0) {
    execl("/usr/sbin/nginx", "nginx", "-p", dir_.c_str(), "-c", (dir_ + "/nginx.conf").c_str(),
          "-e", (dir_ + "/error.log").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 200; ++i) {
    if (Accepts(port_))
      return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

void NginxRtmpServer::Stop() {
  if (pid_ <= 0)
    return;
  // A graceful stop closes the recordings; it waits for connected
  // publishers, so one still connected after 2 s is cut off.
  kill(pid_, SIGQUIT);
  int status = 0;
  for (int i = 0; i < 80; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill(pid_, SIGTERM);
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string NginxRtmpServer::RecordingPath(const std::string& stream_name) const {
  return dir_ + "/rec/" + stream_name + ".flv";
}

std::string NginxRtmpServer::ErrorLog() const {
  std::ifstream in(dir_ + "/error.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace streamcore::test
