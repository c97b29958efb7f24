// Copyright Orvo Studio authors.
#ifndef STREAMCORE_URL_REQUEST_CONTEXT_H_
#define STREAMCORE_URL_REQUEST_CONTEXT_H_

// The URL loader of the platform layer: one libcurl multi handle driven by
// the pump of the thread it lives on. Its sockets are watched by that pump
// and its time-outs run on a timer of that thread, so outgoing HTTP(S) needs
// no thread or event loop of its own. It makes the URLRequests, with the
// loader's defaults: no user agent, cookie store or cache; a proxy only as
// the environment names one, and never for plain http.
//
// Guarantees: see URLRequest for TLS, redirects and plain http.
// Threading: made, used and destroyed on one thread whose pump is the kit's
// epoll pump (the IO thread). Ownership: owns the multi handle; every
// request it made must be destroyed before it (checked).

#include <map>
#include <memory>
#include <string>

#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/timer/timer.h"
#include "streamcore/url_request.h"

typedef void CURLM;

namespace streamcore {

class URLRequestContext {
 public:
  URLRequestContext();
  URLRequestContext(const URLRequestContext&) = delete;
  URLRequestContext& operator=(const URLRequestContext&) = delete;
  ~URLRequestContext();

  // Whether libcurl gave the context its multi handle; without one every
  // request fails at Start().
  bool is_valid() const { return multi_ != nullptr; }

  std::unique_ptr<URLRequest> CreateRequest(std::string url, URLRequest::Delegate* delegate);

 private:
  friend class URLRequest;
  class SocketWatcher;

  // For URLRequest: adds and removes its transfer.
  bool AddTransfer(URLRequest* request);
  void RemoveTransfer(URLRequest* request);

  static int OnSocketChange(CURL* easy, int fd, int what, void* self, void* socket_data);
  static int OnTimerChange(CURLM* multi, long timeout_ms, void* self);
  void OnSocketReady(int fd, int curl_events);
  void OnTimeout();
  // Hands finished transfers to their requests.
  void ProcessFinishedTransfers();

  CURLM* multi_ = nullptr;
  std::map<int, std::unique_ptr<SocketWatcher>> sockets_;
  base::OneShotTimer timer_;
  int requests_alive_ = 0;

  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<URLRequestContext> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_URL_REQUEST_CONTEXT_H_
