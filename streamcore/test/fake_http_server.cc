// Copyright Orvo Studio authors.
#include "streamcore/test/fake_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"

namespace streamcore {

namespace {

int BindSocket(in_addr_t address_value, int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  CHECK_GE(fd, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(address_value);
  CHECK_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  CHECK_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  *port = ntohs(address.sin_port);
  return fd;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Fake";
  }
}

// False when the peer went away.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// static
FakeHttpServer::Response FakeHttpServer::Response::Answer(int status,
                                                          std::string body,
                                                          std::vector<std::string> headers) {
  Response response;
  response.status = status;
  response.body = std::move(body);
  response.headers = std::move(headers);
  return response;
}

// static
FakeHttpServer::Response FakeHttpServer::Response::Silence() {
  Response response;
  response.never_answer = true;
  return response;
}

// static
FakeHttpServer::Response FakeHttpServer::Response::CutShort(int status,
                                                            std::string body,
                                                            size_t declared_length) {
  Response response = Answer(status, std::move(body));
  response.declared_length = declared_length;
  return response;
}

FakeHttpServer::FakeHttpServer(Bind bind) {
  listener_ = BindSocket(bind == Bind::kLoopback ? INADDR_LOOPBACK : INADDR_ANY, &port_);
  CHECK_EQ(listen(listener_, 16), 0);
  CHECK_EQ(pipe2(wake_pipe_, O_CLOEXEC), 0);
  thread_ = std::thread(&FakeHttpServer::Serve, this);
}

FakeHttpServer::~FakeHttpServer() {
  const char byte = 0;
  CHECK_EQ(write(wake_pipe_[1], &byte, 1), 1);
  thread_.join();
  close(listener_);
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
}

std::string FakeHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FakeHttpServer::SetResponse(const std::string& path, Response response) {
  std::lock_guard<std::mutex> guard(lock_);
  responses_[path] = std::move(response);
}

std::vector<FakeHttpServer::Request> FakeHttpServer::requests() const {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void FakeHttpServer::WaitForHeldConnectionClosed() {
  std::unique_lock<std::mutex> guard(lock_);
  held_closed_changed_.wait(guard, [this] { return held_closed_; });
}

void FakeHttpServer::Serve() {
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

void FakeHttpServer::ServeConnection(int fd) {
  std::string data;
  std::optional<size_t> body_start;
  size_t content_length = 0;
  Request request;
  while (!body_start || data.size() < *body_start + content_length) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno == EINTR)
      continue;
    if (fds[1].revents)
      return;
    char buffer[16 * 1024];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return;  // The client gave up before a whole request.
    data.append(buffer, static_cast<size_t>(got));
    if (body_start)
      continue;
    const size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos)
      continue;
    body_start = end + 4;
    size_t line_end = data.find("\r\n");
    const std::string request_line = data.substr(0, line_end);
    const size_t space = request_line.find(' ');
    request.method = request_line.substr(0, space);
    request.target = request_line.substr(space + 1, request_line.rfind(' ') - space - 1);
    while (line_end < end) {
      const size_t next = data.find("\r\n", line_end + 2);
      const std::string line = data.substr(line_end + 2, next - line_end - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ')
          ++value;
        request.headers[Lower(line.substr(0, colon))] = line.substr(value);
      }
      line_end = next;
    }
    if (auto length = request.headers.find("content-length"); length != request.headers.end())
      content_length = strtoul(length->second.c_str(), nullptr, 10);
  }
  request.body = data.substr(*body_start, content_length);
  Response response;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = responses_.find(request.target);
    if (found != responses_.end())
      response = found->second;
    else
      response.status = 404;
    requests_.push_back(std::move(request));
  }
  if (response.never_answer) {
    if (HoldUntilClosed(fd)) {
      std::lock_guard<std::mutex> guard(lock_);
      held_closed_ = true;
      held_closed_changed_.notify_all();
    }
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                     ReasonPhrase(response.status) + "\r\n";
  for (const std::string& header : response.headers)
    head += header + "\r\n";
  const size_t length = response.declared_length.value_or(response.body.size());
  if (response.status != 204 && response.status != 304)
    head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (WriteAll(fd, head))
    WriteAll(fd, response.body);
}

bool FakeHttpServer::HoldUntilClosed(int fd) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno == EINTR)
      continue;
    if (fds[1].revents)
      return false;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return true;
  }
}

// static
int FakeHttpServer::UnusedPort() {
  int port = 0;
  close(BindSocket(INADDR_LOOPBACK, &port));
  return port;
}

}  // namespace streamcore
