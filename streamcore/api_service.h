// Copyright Orvo Studio authors.
#ifndef STREAMCORE_API_SERVICE_H_
#define STREAMCORE_API_SERVICE_H_

// The one client of the maker's REST API in the process. A caller hands it
// an APIRequest; the service performs it on the IO thread with the URL
// loader (URLRequestContext), reads the whole reply, reads it as the API's
// JSON envelope and posts the outcome back to the calling sequence: the
// envelope's data object or an APIError.
//
//   APIRequest request;
//   request.url = base_url + "/v1/orvo/users/me";
//   request.headers.Set("Authorization", "Bearer " + token);
//   request.callback = base::BindOnce(&Client::OnUser, weak_factory_.GetWeakPtr());
//   service->MakeRequest(std::move(request));
//
// Guarantees:
// - A request's callback runs exactly once, on the sequence that called
//   MakeRequest(); or never, when the service was shut down (or released)
//   first, or that sequence no longer runs tasks. No failure is retried.
// - A reply with HTTP status 401 runs the auth-failure callback after the
//   request's own callback, on the same sequence.
// - Request headers (the access token with them) are never logged. TLS
//   peers and host names are verified against the system's CAs; plain http
//   reaches loopback addresses only; see URLRequest for redirects.
// - A reply body larger than the request's max_response_size, or than
//   kMaxResponseBodyBytes when the request names no limit, fails with
//   "RESPONSE_TOO_LARGE" without being held whole.
//
// Threading: MakeRequest(), SetAuthFailureCallback() and Shutdown() from any
// sequence that has a task runner. The reference count is atomic; each
// request in flight keeps the service alive until its outcome is delivered.
// Ownership: the platform object makes the process's one service and hands
// out references (streamcore::Platform::GetAPIService()).

#include <cstdint>
#include <optional>
#include <string>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/types/expected.h"
#include "base/values.h"

namespace streamcore {

// Why a request failed; the table of codes is in api_service_impl.cc.
struct APIError {
  // HTTP status of the reply; 0 when no reply status was read.
  int32_t status_code = 0;
  std::string message;
  // Machine-readable code ("TIMEOUT", "PARSE_ERROR", the server's, ...).
  std::string code;
  // The server's request identifier; empty unless an error body names one.
  std::string request_id;
  bool retryable = false;
  // The server's suggested wait before a retry; 0 when none.
  int64_t retry_after_ms = 0;
};

using APIResult = base::expected<base::Value::Dict, APIError>;
using APIResultCallback = base::OnceCallback<void(APIResult)>;

struct APIRequest {
  APIRequest();
  APIRequest(APIRequest&&);
  APIRequest& operator=(APIRequest&&);
  ~APIRequest();

  // Compared as exact text.
  std::string method = "GET";
  // Absolute URL.
  std::string url;
  // Header name to value; entries whose value is not a string are ignored.
  base::Value::Dict headers;
  // Empty: no body is sent.
  std::string body;
  // Absent: the service configuration's time-out.
  std::optional<base::TimeDelta> timeout;
  // Largest accepted reply body in bytes (a body of exactly this size is
  // accepted). Absent: kMaxResponseBodyBytes.
  std::optional<uint64_t> max_response_size;
  // Must be set.
  APIResultCallback callback;
};

class APIService : public base::RefCountedThreadSafe<APIService> {
 public:
  struct Config {
    // Header name to value, sent with every request; entries whose value is
    // not a string are ignored.
    base::Value::Dict default_headers;
    // Time-out of every request that names none.
    base::TimeDelta timeout;
  };

  // The ceiling of a reply body when the request sets no limit of its own.
  static constexpr uint64_t kMaxResponseBodyBytes = 32 * 1024 * 1024;

  // Makes a service whose requests run on `io_task_runner` (the platform's
  // IO thread, whose pump must be the kit's IO pump). Without a runner the
  // service refuses every request, as after Shutdown().
  static scoped_refptr<APIService> Create(Config config,
                                          scoped_refptr<base::SequencedTaskRunner> io_task_runner);

  APIService(const APIService&) = delete;
  APIService& operator=(const APIService&) = delete;

  // Takes the request and returns true, or refuses it (after Shutdown())
  // and returns false: its callback then never runs. A request without a
  // callback stops the process.
  virtual bool MakeRequest(APIRequest request) = 0;
  // Replaces the callback run after every 401 reply; null removes it. It
  // runs on the sequence of the request that got the 401: the owner binds
  // it so that it posts to its own.
  virtual void SetAuthFailureCallback(base::RepeatingClosure callback) = 0;
  // Abandons the requests in flight (no callback runs) and refuses every
  // later one.
  virtual void Shutdown() = 0;

  const Config& config() const { return config_; }

 protected:
  friend class base::RefCountedThreadSafe<APIService>;
  explicit APIService(Config config);
  virtual ~APIService();

 private:
  const Config config_;
};

}  // namespace streamcore

#endif  // STREAMCORE_API_SERVICE_H_
