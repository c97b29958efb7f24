// Copyright Orvo Studio authors.
#ifndef STREAMCORE_API_REQUEST_MANAGER_H_
#define STREAMCORE_API_REQUEST_MANAGER_H_

// The IO-thread half of the API service (internal to it): runs each request
// with the URL loader, reads its body in chunks of 4096 bytes with the size
// limit and time-out of the request, and hands the finished request (or its
// failure) to the request's handler, which carries it back to the caller's
// sequence. It interprets nothing of the reply.
//
// Guarantees: each request ends exactly once: end of body, network error,
// read error, size limit or time-out; whatever comes for it later (a reply
// after the time-out, a time-out after the reply) finds no entry and does
// nothing. Destroying the manager abandons the requests in flight without
// running their handlers.
// Threading: constructed, used and destroyed on the IO thread only (the
// service holds it in a SequenceBound). Ownership: owns the URL-loading
// context, the URL requests and their states.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "base/values.h"
#include "streamcore/api_service.h"
#include "streamcore/url_request.h"
#include "streamcore/url_request_context.h"

namespace streamcore {

class APIRequestManager : public URLRequest::Delegate {
 public:
  // One request from MakeRequest() to its outcome.
  struct RequestState {
    RequestState();
    RequestState(const RequestState&) = delete;
    RequestState& operator=(const RequestState&) = delete;
    ~RequestState();

    // What the caller asked for, its callback included.
    APIRequest request;
    std::string response_body;
    // 4096 bytes, made at the first read and reused.
    std::unique_ptr<char[]> read_buffer;
    std::unique_ptr<base::OneShotTimer> timeout_timer;
    base::TimeTicks start_time;
    int32_t response_code = 0;
    // Carries the finished request back to the caller's sequence.
    base::OnceCallback<void(std::unique_ptr<RequestState>, std::optional<APIError>)>
        handler_callback;
  };

  static constexpr int kReadBufferSize = 4096;

  explicit APIRequestManager(APIService::Config config);
  APIRequestManager(const APIRequestManager&) = delete;
  APIRequestManager& operator=(const APIRequestManager&) = delete;
  ~APIRequestManager() override;

  void ExecuteRequest(std::unique_ptr<RequestState> state);

  // URLRequest::Delegate:
  void OnResponseStarted(URLRequest* request, int net_error) override;
  void OnReadCompleted(URLRequest* request, int bytes_read) override;

 private:
  using Entry = std::pair<std::unique_ptr<URLRequest>, std::unique_ptr<RequestState>>;

  void ReadResponseBody(URLRequest* request);
  // Handles one read; false when the request ended (and is gone).
  bool HandleReadResult(URLRequest* request, int bytes_read);
  void HandleRequestTimeout(URLRequest* request);
  // Ends the request with `error` and removes it.
  void SendError(URLRequest* request, APIError error);
  // Takes the request out of `requests_`; the URL request is destroyed
  // (cancelled), the state returned.
  std::unique_ptr<RequestState> Remove(URLRequest* request);

  const APIService::Config config_;
  std::unique_ptr<URLRequestContext> url_request_context_;
  std::map<URLRequest*, Entry> requests_;

  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<APIRequestManager> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_API_REQUEST_MANAGER_H_
