// Copyright Orvo Studio authors.
#include "streamcore/url_request.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/strings/redact_for_logging.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/url_request_context.h"

namespace streamcore {

namespace net_error {

std::string ErrorToString(int error) {
  switch (error) {
    case OK: return "net::OK";
    case ERR_IO_PENDING: return "net::ERR_IO_PENDING";
    case ERR_FAILED: return "net::ERR_FAILED";
    case ERR_ABORTED: return "net::ERR_ABORTED";
    case ERR_INVALID_ARGUMENT: return "net::ERR_INVALID_ARGUMENT";
    case ERR_TIMED_OUT: return "net::ERR_TIMED_OUT";
    case ERR_OUT_OF_MEMORY: return "net::ERR_OUT_OF_MEMORY";
    case ERR_CLEARTEXT_NOT_PERMITTED: return "net::ERR_CLEARTEXT_NOT_PERMITTED";
    case ERR_CONNECTION_RESET: return "net::ERR_CONNECTION_RESET";
    case ERR_CONNECTION_REFUSED: return "net::ERR_CONNECTION_REFUSED";
    case ERR_NAME_NOT_RESOLVED: return "net::ERR_NAME_NOT_RESOLVED";
    case ERR_SSL_PROTOCOL_ERROR: return "net::ERR_SSL_PROTOCOL_ERROR";
    case ERR_PROXY_CONNECTION_FAILED: return "net::ERR_PROXY_CONNECTION_FAILED";
    case ERR_CERT_AUTHORITY_INVALID: return "net::ERR_CERT_AUTHORITY_INVALID";
    case ERR_CERT_INVALID: return "net::ERR_CERT_INVALID";
    case ERR_INVALID_URL: return "net::ERR_INVALID_URL";
    case ERR_DISALLOWED_URL_SCHEME: return "net::ERR_DISALLOWED_URL_SCHEME";
    case ERR_TOO_MANY_REDIRECTS: return "net::ERR_TOO_MANY_REDIRECTS";
    case ERR_EMPTY_RESPONSE: return "net::ERR_EMPTY_RESPONSE";
    case ERR_CONTENT_LENGTH_MISMATCH: return "net::ERR_CONTENT_LENGTH_MISMATCH";
    case ERR_INVALID_HTTP_RESPONSE: return "net::ERR_INVALID_HTTP_RESPONSE";
  }
  return "net::error " + std::to_string(error);
}

}  // namespace net_error

namespace {

// Chromium's limit.
constexpr long kMaxRedirects = 20;

int NetErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK: return net_error::OK;
    case CURLE_UNSUPPORTED_PROTOCOL: return net_error::ERR_DISALLOWED_URL_SCHEME;
    case CURLE_URL_MALFORMAT: return net_error::ERR_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_PROXY: return net_error::ERR_PROXY_CONNECTION_FAILED;
    case CURLE_COULDNT_RESOLVE_HOST: return net_error::ERR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return net_error::ERR_CONNECTION_REFUSED;
    case CURLE_WEIRD_SERVER_REPLY: return net_error::ERR_INVALID_HTTP_RESPONSE;
    case CURLE_PARTIAL_FILE: return net_error::ERR_CONTENT_LENGTH_MISMATCH;
    case CURLE_OUT_OF_MEMORY: return net_error::ERR_OUT_OF_MEMORY;
    case CURLE_OPERATION_TIMEDOUT: return net_error::ERR_TIMED_OUT;
    case CURLE_SSL_CONNECT_ERROR: return net_error::ERR_SSL_PROTOCOL_ERROR;
    case CURLE_TOO_MANY_REDIRECTS: return net_error::ERR_TOO_MANY_REDIRECTS;
    case CURLE_GOT_NOTHING: return net_error::ERR_EMPTY_RESPONSE;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return net_error::ERR_CONNECTION_RESET;
    case CURLE_PEER_FAILED_VERIFICATION: return net_error::ERR_CERT_AUTHORITY_INVALID;
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_INVALIDCERTSTATUS: return net_error::ERR_CERT_INVALID;
    default: return net_error::ERR_FAILED;
  }
}

// An HTTP token (RFC 9110): what a method or a header name may be.
bool IsToken(std::string_view text) {
  if (text.empty())
    return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    if (!ok || c == '\0')
      return false;
  }
  return true;
}

// A header value may not end the header line early.
bool IsValidHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The address libcurl is connected to, as it writes it.
bool IsLoopbackAddress(const char* ip) {
  in_addr v4;
  if (inet_pton(AF_INET, ip, &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6;
  if (inet_pton(AF_INET6, ip, &v6) != 1)
    return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6))
    return true;
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

}  // namespace

std::string URLForLogging(const std::string& url) {
  return base::RedactUrlForLogging(url);
}

URLRequest::URLRequest(URLRequestContext* context, std::string url, Delegate* delegate)
    : context_(context), url_(std::move(url)), delegate_(delegate) {}

URLRequest::~URLRequest() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  weak_factory_.InvalidateWeakPtrs();
  if (in_transfer_)
    context_->RemoveTransfer(this);
  if (easy_)
    curl_easy_cleanup(easy_);
  curl_slist_free_all(header_list_);
  --context_->requests_alive_;
}

void URLRequest::SetExtraRequestHeaderByName(std::string_view name,
                                             std::string_view value,
                                             bool overwrite) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(!started_) << "headers after Start()";
  for (auto& header : headers_) {
    if (EqualsIgnoringCase(header.first, name)) {
      if (overwrite)
        header.second = std::string(value);
      return;
    }
  }
  headers_.emplace_back(std::string(name), std::string(value));
}

bool URLRequest::HasExtraRequestHeader(std::string_view name) const {
  return std::any_of(headers_.begin(), headers_.end(),
                     [name](const auto& header) { return EqualsIgnoringCase(header.first, name); });
}

void URLRequest::Start() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(!started_) << "URLRequest::Start() twice";
  started_ = true;

  if (!IsToken(method_))
    return FailBeforeTransfer(net_error::ERR_INVALID_ARGUMENT, "invalid HTTP method");
  for (const auto& [name, value] : headers_) {
    // The value is not named: it may be a credential.
    if (!IsToken(name) || !IsValidHeaderValue(value)) {
      return FailBeforeTransfer(net_error::ERR_INVALID_ARGUMENT,
                                "invalid request header \"" + (IsToken(name) ? name : "?") + "\"");
    }
  }
  if (!context_->is_valid() || !(easy_ = curl_easy_init()))
    return FailBeforeTransfer(net_error::ERR_FAILED, "the URL loader is not available");

  CURLU* parsed = curl_url();
  const bool url_ok = parsed && curl_url_set(parsed, CURLUPART_URL, url_.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  if (url_ok)
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
  const std::string scheme_text = scheme ? scheme : "";
  curl_free(scheme);
  curl_url_cleanup(parsed);
  if (!url_ok)
    return FailBeforeTransfer(net_error::ERR_INVALID_URL, "invalid URL");
  if (scheme_text != "http" && scheme_text != "https")
    return FailBeforeTransfer(net_error::ERR_DISALLOWED_URL_SCHEME, "only http and https");

  for (const auto& [name, value] : headers_) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    header_list_ = curl_slist_append(header_list_, line.c_str());
  }
  // libcurl would label a body as a form; a body goes with the caller's
  // type or none.
  if ((!upload_.empty() || method_ == "POST") && !HasExtraRequestHeader("Content-Type"))
    header_list_ = curl_slist_append(header_list_, "Content-Type:");
  // The body goes at once, not after a "100 Continue" that may never come.
  if (!HasExtraRequestHeader("Expect"))
    header_list_ = curl_slist_append(header_list_, "Expect:");

  curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, curl_error_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Credentials set by the caller stay with the host they were meant for.
  curl_easy_setopt(easy_, CURLOPT_UNRESTRICTED_AUTH, 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (scheme_text == "http") {
    // A proxy would see plain http, credentials included.
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
  }
  curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &URLRequest::OnBeforeSend);
  curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &URLRequest::OnHeaderData);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &URLRequest::OnBodyData);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_list_);

  if (!upload_.empty()) {
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, upload_.data());
    if (method_ != "POST")
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_.c_str());
  } else if (method_ == "GET") {
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  } else if (method_ == "HEAD") {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (method_ == "POST") {
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, "");
  } else {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_.c_str());
  }

  if (!context_->AddTransfer(this))
    return FailBeforeTransfer(net_error::ERR_FAILED, "the URL loader cannot start the transfer");
  in_transfer_ = true;
}

int URLRequest::Read(char* buffer, int size) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(response_started_notified_ && headers_complete_) << "URLRequest::Read() before the response";
  CHECK(!pending_read_buffer_) << "URLRequest::Read() while a read is pending";
  CHECK_GT(size, 0);
  const int result = ReadBuffered(buffer, size);
  if (result == net_error::ERR_IO_PENDING) {
    pending_read_buffer_ = buffer;
    pending_read_size_ = size;
  }
  return result;
}

int URLRequest::ReadBuffered(char* buffer, int size) {
  if (!buffered_.empty()) {
    const size_t count = std::min(buffered_.size(), static_cast<size_t>(size));
    std::memcpy(buffer, buffered_.data(), count);
    buffered_.erase(0, count);
    if (paused_ && buffered_.size() < kMaxBufferedBytes && in_transfer_) {
      paused_ = false;
      // May hand over the held-back data at once (OnBodyData appends it).
      curl_easy_pause(easy_, CURLPAUSE_CONT);
    }
    return static_cast<int>(count);
  }
  if (transfer_done_)
    return transfer_error_;  // OK (0) is the end of the body.
  return net_error::ERR_IO_PENDING;
}

void URLRequest::FailBeforeTransfer(int error, std::string text) {
  transfer_done_ = true;
  transfer_error_ = error;
  error_text_ = net_error::ErrorToString(error) + ": " + text;
  ScheduleNotification();
}

// static
size_t URLRequest::OnHeaderData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<URLRequest*>(self);
  const size_t length = size * count;
  const std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    // A new response begins (after an interim one or a redirect).
    request->headers_complete_ = false;
    return length;
  }
  if (line != "\r\n" && line != "\n")
    return length;
  long status = 0;
  curl_easy_getinfo(request->easy_, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200)
    return length;  // Interim.
  if (status >= 300 && status < 400) {
    char* redirect = nullptr;
    curl_easy_getinfo(request->easy_, CURLINFO_REDIRECT_URL, &redirect);
    if (redirect)
      return length;  // libcurl follows it; the next response is the one.
  }
  request->headers_complete_ = true;
  request->response_code_ = static_cast<int>(status);
  request->ScheduleNotification();
  return length;
}

// static
size_t URLRequest::OnBodyData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<URLRequest*>(self);
  if (request->buffered_.size() >= kMaxBufferedBytes) {
    request->paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  request->buffered_.append(data, size * count);
  if (request->pending_read_buffer_)
    request->ScheduleNotification();
  return size * count;
}

// static
int URLRequest::OnBeforeSend(void* self,
                             char* primary_ip,
                             char* /*local_ip*/,
                             int /*primary_port*/,
                             int /*local_port*/) {
  auto* request = static_cast<URLRequest*>(self);
  char* scheme = nullptr;
  curl_easy_getinfo(request->easy_, CURLINFO_SCHEME, &scheme);
  if (scheme && strcasecmp(scheme, "http") == 0 && !IsLoopbackAddress(primary_ip)) {
    request->cleartext_refused_ = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

void URLRequest::OnTransferDone(int curl_code) {
  const auto code = static_cast<CURLcode>(curl_code);
  transfer_done_ = true;
  if (cleartext_refused_) {
    transfer_error_ = net_error::ERR_CLEARTEXT_NOT_PERMITTED;
    error_text_ = net_error::ErrorToString(transfer_error_) +
                  ": plain http is allowed to loopback addresses only";
  } else if (code != CURLE_OK) {
    transfer_error_ = NetErrorFromCurl(code);
    error_text_ = net_error::ErrorToString(transfer_error_) + ": " +
                  (curl_error_[0] ? curl_error_ : curl_easy_strerror(code));
  }
  ScheduleNotification();
}

void URLRequest::ScheduleNotification() {
  if (notification_posted_)
    return;
  notification_posted_ = true;
  base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE, base::BindOnce(&URLRequest::Notify, weak_factory_.GetWeakPtr()));
}

void URLRequest::Notify() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  notification_posted_ = false;
  if (!response_started_notified_) {
    if (headers_complete_) {
      response_started_notified_ = true;
      delegate_->OnResponseStarted(this, net_error::OK);  // May destroy `this`.
    } else if (transfer_done_) {
      response_started_notified_ = true;
      if (transfer_error_ == net_error::OK) {
        // Finished without a final response: nothing usable came.
        transfer_error_ = net_error::ERR_EMPTY_RESPONSE;
        error_text_ = net_error::ErrorToString(transfer_error_);
      }
      delegate_->OnResponseStarted(this, transfer_error_);
    }
    return;
  }
  if (!pending_read_buffer_)
    return;
  const int result = ReadBuffered(pending_read_buffer_, pending_read_size_);
  if (result == net_error::ERR_IO_PENDING)
    return;
  pending_read_buffer_ = nullptr;
  pending_read_size_ = 0;
  delegate_->OnReadCompleted(this, result);  // May destroy `this`.
}

}  // namespace streamcore
