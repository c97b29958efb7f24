// Copyright Orvo Studio authors.
#include "base/test/loopback_http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "base/functional/bind.h"
#include "base/strings/string_util.h"

namespace base::test {

namespace {

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 413:
      return "Content Too Large";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// False when the peer went away.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL: a client that left must not end the test with SIGPIPE.
    const ssize_t written = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Fills the request line and headers of `request` from `head`, the text
// before the blank line (its last line ends without "\r\n").
void ParseHead(const std::string& head, LoopbackHttpServer::Request* request) {
  size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  const size_t space = request_line.find(' ');
  request->method = request_line.substr(0, space);
  if (space != std::string::npos)
    request->target = request_line.substr(space + 1, request_line.rfind(' ') - space - 1);
  while (line_end != std::string::npos) {
    const size_t next = head.find("\r\n", line_end + 2);
    const std::string line = head.substr(
        line_end + 2, next == std::string::npos ? std::string::npos : next - line_end - 2);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      size_t value = colon + 1;
      while (value < line.size() && line[value] == ' ')
        ++value;
      request->headers[ToLowerASCII(line.substr(0, colon))] = line.substr(value);
    }
    line_end = next;
  }
}

}  // namespace

// static
LoopbackHttpServer::Response LoopbackHttpServer::Response::Answer(
    int status,
    std::string body,
    std::vector<std::string> headers) {
  Response response;
  response.status = status;
  response.body = std::move(body);
  response.headers = std::move(headers);
  return response;
}

// static
LoopbackHttpServer::Response LoopbackHttpServer::Response::Silence() {
  Response response;
  response.never_answer = true;
  return response;
}

// static
LoopbackHttpServer::Response LoopbackHttpServer::Response::CutShort(int status,
                                                                    std::string body,
                                                                    size_t declared_length) {
  Response response = Answer(status, std::move(body));
  response.declared_length = declared_length;
  return response;
}

LoopbackHttpServer::LoopbackHttpServer(Bind bind)
    : default_response_(Response::Answer(404)),
      tcp_server_(BindRepeating(&LoopbackHttpServer::ServeConnection, Unretained(this)), bind) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

void LoopbackHttpServer::SetResponse(const std::string& path, Response response) {
  std::lock_guard<std::mutex> guard(lock_);
  responses_[path] = std::move(response);
}

void LoopbackHttpServer::SetDefaultResponse(Response response) {
  std::lock_guard<std::mutex> guard(lock_);
  default_response_ = std::move(response);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void LoopbackHttpServer::WaitForHeldConnectionClosed() {
  std::unique_lock<std::mutex> guard(lock_);
  held_closed_changed_.wait(guard, [this] { return held_closed_; });
}

std::optional<LoopbackHttpServer::Request> LoopbackHttpServer::ReadRequest(int fd) {
  std::string data;
  std::optional<size_t> body_start;
  size_t content_length = 0;
  Request request;
  while (!body_start || data.size() < *body_start + content_length) {
    if (!tcp_server_.WaitReadable(fd))
      return std::nullopt;
    char buffer[16 * 1024];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return std::nullopt;  // The client gave up before a whole request.
    data.append(buffer, static_cast<size_t>(got));
    if (body_start)
      continue;
    const size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos)
      continue;
    body_start = end + 4;
    ParseHead(data.substr(0, end), &request);
    if (auto length = request.headers.find("content-length"); length != request.headers.end())
      content_length = strtoul(length->second.c_str(), nullptr, 10);
  }
  request.body = data.substr(*body_start, content_length);
  return request;
}

void LoopbackHttpServer::ServeConnection(int fd) {
  std::optional<Request> request = ReadRequest(fd);
  if (!request)
    return;
  Response response;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = responses_.find(request->target);
    response = found != responses_.end() ? found->second : default_response_;
    requests_.push_back(std::move(*request));
  }
  if (response.never_answer) {
    if (HoldUntilClosed(fd)) {
      std::lock_guard<std::mutex> guard(lock_);
      held_closed_ = true;
      held_closed_changed_.notify_all();
    }
    return;
  }
  std::string head =
      "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
  for (const std::string& header : response.headers)
    head += header + "\r\n";
  const size_t length = response.declared_length.value_or(response.body.size());
  // These two answers have no body by definition, so no length either.
  if (response.status != 204 && response.status != 304)
    head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (WriteAll(fd, head))
    WriteAll(fd, response.body);
}

bool LoopbackHttpServer::HoldUntilClosed(int fd) {
  for (;;) {
    if (!tcp_server_.WaitReadable(fd))
      return false;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return true;
  }
}

}  // namespace base::test
