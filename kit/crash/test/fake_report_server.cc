// Copyright Orvo Studio authors.
#include "test/fake_report_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/check.h"
#include "base/json/json_reader.h"

namespace crash {

namespace {

int BindLoopback(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  CHECK_GE(fd, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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

}  // namespace

FakeReportServer::FakeReportServer() {
  listener_ = BindLoopback(&port_);
  CHECK_EQ(listen(listener_, 16), 0);
  CHECK_EQ(pipe2(wake_pipe_, O_CLOEXEC), 0);
  thread_ = std::thread(&FakeReportServer::Serve, this);
}

FakeReportServer::~FakeReportServer() {
  const char byte = 0;
  CHECK_EQ(write(wake_pipe_[1], &byte, 1), 1);
  thread_.join();
  close(listener_);
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
}

std::string FakeReportServer::Dsn(std::string_view key, std::string_view project) const {
  return "http://" + std::string(key) + "@127.0.0.1:" + std::to_string(port_) + "/" +
         std::string(project);
}

void FakeReportServer::set_response(int status, std::string headers) {
  std::lock_guard<std::mutex> guard(lock_);
  status_ = status;
  headers_ = std::move(headers);
}

std::vector<FakeReportServer::Request> FakeReportServer::requests() const {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void FakeReportServer::Serve() {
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

void FakeReportServer::ServeConnection(int fd) {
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
  std::string response;
  {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.push_back(std::move(request));
    response = "HTTP/1.1 " + std::to_string(status_) + " Fake\r\n" + headers_ +
               "Content-Type: application/json\r\nContent-Length: 2\r\n"
               "Connection: close\r\n\r\n{}";
  }
  size_t done = 0;
  while (done < response.size()) {
    const ssize_t written = write(fd, response.data() + done, response.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    done += static_cast<size_t>(written);
  }
}

// static
std::vector<FakeReportServer::EnvelopeItem> FakeReportServer::ParseEnvelope(
    std::string_view body) {
  std::vector<EnvelopeItem> items;
  size_t position = body.find('\n');
  EXPECT_NE(position, std::string_view::npos) << "no envelope header";
  if (position == std::string_view::npos)
    return items;
  ++position;
  while (position < body.size()) {
    const size_t line_end = body.find('\n', position);
    EXPECT_NE(line_end, std::string_view::npos) << "an item header without its payload";
    if (line_end == std::string_view::npos)
      return items;
    std::optional<base::Value::Dict> header =
        base::JSONReader::ReadDict(body.substr(position, line_end - position));
    EXPECT_TRUE(header.has_value()) << body.substr(position, line_end - position);
    if (!header)
      return items;
    const std::optional<int> length = header->FindInt("length");
    EXPECT_TRUE(length.has_value());
    const size_t payload_start = line_end + 1;
    if (!length || payload_start + static_cast<size_t>(*length) > body.size()) {
      ADD_FAILURE() << "an item longer than the envelope";
      return items;
    }
    items.push_back(
        {std::move(*header), std::string(body.substr(payload_start, static_cast<size_t>(*length)))});
    position = payload_start + static_cast<size_t>(*length);
    if (position < body.size() && body[position] == '\n')
      ++position;
  }
  return items;
}

// static
int FakeReportServer::UnusedPort() {
  int port = 0;
  close(BindLoopback(&port));
  return port;
}

}  // namespace crash
