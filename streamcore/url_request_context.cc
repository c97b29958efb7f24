// Copyright Orvo Studio authors.
#include "streamcore/url_request_context.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_pump_epoll.h"

namespace streamcore {

namespace {

void InitializeCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Watches one of libcurl's sockets on the thread's pump and reports its
// readiness to the context.
class URLRequestContext::SocketWatcher : public base::MessagePumpEpoll::FdWatcher {
 public:
  SocketWatcher(URLRequestContext* context, int fd)
      : context_(context), fd_(fd), controller_(FROM_HERE) {}
  SocketWatcher(const SocketWatcher&) = delete;
  SocketWatcher& operator=(const SocketWatcher&) = delete;
  ~SocketWatcher() override = default;

  // `mode`: the pump's WATCH_* bits.
  void Watch(int mode) {
    if (mode == mode_)
      return;
    controller_.StopWatchingFileDescriptor();
    mode_ = mode;
    if (!base::MessagePumpEpoll::GetCurrent()->WatchFileDescriptor(fd_, /*persistent=*/true, mode,
                                                                   &controller_, this)) {
      // The transfer then ends with its time-out.
      LOG(ERROR) << "The URL loader cannot watch a socket of its transfers";
    }
  }

  // FdWatcher. Either call may destroy this watcher (through libcurl telling
  // the context to forget the socket), so nothing follows them.
  void OnFileCanReadWithoutBlocking(int fd) override {
    context_->OnSocketReady(fd, CURL_CSELECT_IN);
  }
  void OnFileCanWriteWithoutBlocking(int fd) override {
    context_->OnSocketReady(fd, CURL_CSELECT_OUT);
  }

 private:
  URLRequestContext* const context_;
  const int fd_;
  int mode_ = 0;
  base::MessagePumpEpoll::FdWatchController controller_;
};

URLRequestContext::URLRequestContext() {
  CHECK(base::MessagePumpEpoll::GetCurrent()) << "the URL loader needs a thread with an IO pump";
  InitializeCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) {
    LOG(ERROR) << "The URL loader has no transfer handle";
    return;
  }
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &URLRequestContext::OnSocketChange);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &URLRequestContext::OnTimerChange);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

URLRequestContext::~URLRequestContext() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK_EQ(requests_alive_, 0) << "a URL request outlives its context";
  weak_factory_.InvalidateWeakPtrs();
  timer_.Stop();
  if (multi_)
    curl_multi_cleanup(multi_);
  sockets_.clear();
}

std::unique_ptr<URLRequest> URLRequestContext::CreateRequest(std::string url,
                                                             URLRequest::Delegate* delegate) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(delegate) << "a URL request needs a delegate";
  ++requests_alive_;
  return std::unique_ptr<URLRequest>(new URLRequest(this, std::move(url), delegate));
}

bool URLRequestContext::AddTransfer(URLRequest* request) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!multi_)
    return false;
  return curl_multi_add_handle(multi_, request->easy_) == CURLM_OK;
}

void URLRequestContext::RemoveTransfer(URLRequest* request) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  curl_multi_remove_handle(multi_, request->easy_);
}

// static
int URLRequestContext::OnSocketChange(CURL* /*easy*/,
                                      int fd,
                                      int what,
                                      void* self,
                                      void* /*socket_data*/) {
  auto* context = static_cast<URLRequestContext*>(self);
  if (what == CURL_POLL_REMOVE) {
    context->sockets_.erase(fd);
    return 0;
  }
  int mode = 0;
  if (what & CURL_POLL_IN)
    mode |= base::MessagePumpEpoll::WATCH_READ;
  if (what & CURL_POLL_OUT)
    mode |= base::MessagePumpEpoll::WATCH_WRITE;
  std::unique_ptr<SocketWatcher>& watcher = context->sockets_[fd];
  if (!watcher)
    watcher = std::make_unique<SocketWatcher>(context, fd);
  watcher->Watch(mode);
  return 0;
}

// static
int URLRequestContext::OnTimerChange(CURLM* /*multi*/, long timeout_ms, void* self) {
  auto* context = static_cast<URLRequestContext*>(self);
  if (timeout_ms < 0) {
    context->timer_.Stop();
    return 0;
  }
  // Even a time-out of 0 goes through the timer: libcurl must not be called
  // back from inside its own callback.
  context->timer_.Start(FROM_HERE, base::Milliseconds(timeout_ms),
                        base::BindOnce(&URLRequestContext::OnTimeout,
                                       context->weak_factory_.GetWeakPtr()));
  return 0;
}

void URLRequestContext::OnSocketReady(int fd, int curl_events) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  int running = 0;
  curl_multi_socket_action(multi_, fd, curl_events, &running);
  ProcessFinishedTransfers();
}

void URLRequestContext::OnTimeout() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  int running = 0;
  curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
  ProcessFinishedTransfers();
}

void URLRequestContext::ProcessFinishedTransfers() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE)
      continue;
    URLRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // Only marks the request finished; its delegate hears it in a task.
    if (request)
      request->OnTransferDone(message->data.result);
  }
}

}  // namespace streamcore
