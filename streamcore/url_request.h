// Copyright Orvo Studio authors.
#ifndef STREAMCORE_URL_REQUEST_H_
#define STREAMCORE_URL_REQUEST_H_

// One outgoing HTTP(S) request of the URL loader (URLRequestContext makes
// them): set the method, headers and upload, Start(), then the delegate hears
// OnResponseStarted() once and reads the body with Read() until it returns 0
// (end) or an error.
//
//   request = context->CreateRequest(url, this);
//   request->set_method("POST");
//   request->SetExtraRequestHeaderByName("Content-Type", "application/json", true);
//   request->set_upload(body);
//   request->Start();
//   ...
//   void OnResponseStarted(URLRequest* request, int net_error) {
//     if (net_error == net_error::OK) Read(...);
//   }
//
// Results are Chromium-style integers: OK (0), a byte count, or a negative
// error of `net_error` (ERR_IO_PENDING means the answer comes to the
// delegate's OnReadCompleted()).
//
// Guarantees:
// - The delegate is never called from inside Start() or Read(), nor from
//   inside libcurl: every notification is a task of its own, so the delegate
//   may destroy the request from any notification.
// - TLS peers are verified with their host name against the system's CAs.
//   Plain http reaches only loopback peers: the check is made on the address
//   actually connected to, for the first request and for every redirect.
//   Redirects are followed (at most 20), never to another scheme than http
//   and https, and the "Authorization" header is not sent on to another
//   host, port or scheme.
// - At most kMaxBufferedBytes of body wait unread: beyond that the transfer
//   is paused until the reader catches up, so an unread reply cannot fill
//   the memory.
// - Destroying the request cancels it; no delegate call follows.
//
// Threading: made, used and destroyed on its context's thread (the IO
// thread). Ownership: the caller owns the request; the delegate and the
// context are borrowed and must outlive it.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"

typedef void CURL;
struct curl_slist;

namespace streamcore {

class URLRequestContext;

// The loader's results, with Chromium's numbers.
namespace net_error {
enum : int {
  OK = 0,
  ERR_IO_PENDING = -1,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_TIMED_OUT = -7,
  ERR_OUT_OF_MEMORY = -13,
  ERR_CLEARTEXT_NOT_PERMITTED = -29,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_PROXY_CONNECTION_FAILED = -130,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_INVALID = -207,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_EMPTY_RESPONSE = -324,
  ERR_CONTENT_LENGTH_MISMATCH = -354,
  ERR_INVALID_HTTP_RESPONSE = -370,
};

// "net::ERR_CONNECTION_REFUSED" and so on; "net::OK" for 0.
std::string ErrorToString(int error);
}  // namespace net_error

// `url` for a log line, by the rule of every logged URL
// (base::RedactUrlForLogging): no user information, query or fragment, which
// carry credentials and tokens.
std::string URLForLogging(const std::string& url);

class URLRequest {
 public:
  class Delegate {
   public:
    // Once per request: OK when the final response's headers are in (then
    // read the body), else the error that ended the request before them.
    virtual void OnResponseStarted(URLRequest* request, int net_error) = 0;
    // The answer to a Read() that returned ERR_IO_PENDING: bytes read, 0 at
    // the end of the body, or an error.
    virtual void OnReadCompleted(URLRequest* request, int bytes_read) = 0;

   protected:
    virtual ~Delegate() = default;
  };

  static constexpr size_t kMaxBufferedBytes = 64 * 1024;

  URLRequest(const URLRequest&) = delete;
  URLRequest& operator=(const URLRequest&) = delete;
  ~URLRequest();

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  // Before Start(); "GET" unless set.
  void set_method(std::string method) { method_ = std::move(method); }
  // Before Start(). Names compare without regard to letter case; with
  // `overwrite` a header of the same name is replaced, else kept.
  void SetExtraRequestHeaderByName(std::string_view name, std::string_view value, bool overwrite);
  bool HasExtraRequestHeader(std::string_view name) const;
  // Before Start(): the request body, sent byte for byte.
  void set_upload(std::string body) { upload_ = std::move(body); }

  // Once. A request the loader refuses (invalid method, header or URL, a
  // scheme other than http or https) ends with OnResponseStarted(error).
  void Start();
  // After OnResponseStarted(OK), with no read pending; `size` > 0. See the
  // class comment for the results.
  int Read(char* buffer, int size);

  // Whether the final response's headers are in, and its HTTP status.
  bool has_response_headers() const { return headers_complete_; }
  int GetResponseCode() const { return response_code_; }
  // The loader's text for the error that ended the request; empty before.
  const std::string& error_text() const { return error_text_; }

 private:
  friend class URLRequestContext;

  URLRequest(URLRequestContext* context, std::string url, Delegate* delegate);

  static size_t OnHeaderData(char* data, size_t size, size_t count, void* self);
  static size_t OnBodyData(char* data, size_t size, size_t count, void* self);
  static int OnBeforeSend(void* self,
                          char* primary_ip,
                          char* local_ip,
                          int primary_port,
                          int local_port);
  // From the context, when libcurl finished the transfer.
  void OnTransferDone(int curl_code);

  // Fails the request before any transfer; the delegate hears it later.
  void FailBeforeTransfer(int error, std::string text);
  int ReadBuffered(char* buffer, int size);
  void ScheduleNotification();
  void Notify();

  URLRequestContext* const context_;
  const std::string url_;
  Delegate* const delegate_;
  std::string method_ = "GET";
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string upload_;

  CURL* easy_ = nullptr;
  curl_slist* header_list_ = nullptr;
  char curl_error_[256] = {};
  bool started_ = false;
  bool in_transfer_ = false;  // Added to the context's multi handle.
  bool headers_complete_ = false;
  int response_code_ = 0;
  bool response_started_notified_ = false;
  bool transfer_done_ = false;
  int transfer_error_ = net_error::OK;
  std::string error_text_;
  bool cleartext_refused_ = false;
  bool paused_ = false;
  std::string buffered_;
  char* pending_read_buffer_ = nullptr;
  int pending_read_size_ = 0;
  bool notification_posted_ = false;

  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<URLRequest> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_URL_REQUEST_H_
