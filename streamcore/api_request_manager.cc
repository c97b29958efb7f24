// Copyright Orvo Studio authors.
#include "streamcore/api_request_manager.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"

namespace streamcore {

namespace {

APIError TransportError(std::string code, std::string message, bool retryable) {
  APIError error;
  error.code = std::move(code);
  error.message = std::move(message);
  error.retryable = retryable;
  return error;
}

}  // namespace

APIRequestManager::RequestState::RequestState() = default;
APIRequestManager::RequestState::~RequestState() = default;

APIRequestManager::APIRequestManager(APIService::Config config)
    : config_(std::move(config)), url_request_context_(std::make_unique<URLRequestContext>()) {
  if (!url_request_context_->is_valid())
    url_request_context_.reset();
}

APIRequestManager::~APIRequestManager() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // Pending time-outs and loader notifications find nothing from here on;
  // the requests go without their handlers, the context last.
  weak_factory_.InvalidateWeakPtrs();
  requests_.clear();
  url_request_context_.reset();
}

void APIRequestManager::ExecuteRequest(std::unique_ptr<RequestState> state) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(state->handler_callback) << "a request without its handler";
  if (!url_request_context_) {
    LOG(ERROR) << "APIService not initialized";
    std::move(state->handler_callback)
        .Run(std::move(state),
             TransportError("NOT_INITIALIZED", "APIService not initialized", false));
    return;
  }
  VLOG(3) << "Making " << state->request.method << " request (body size: " << state->request.body.size()
          << ") to: " << URLForLogging(state->request.url);

  std::unique_ptr<URLRequest> request = url_request_context_->CreateRequest(state->request.url, this);
  request->set_method(state->request.method);
  for (const auto [name, value] : config_.default_headers) {
    if (value.is_string())
      request->SetExtraRequestHeaderByName(name, value.GetString(), /*overwrite=*/true);
  }
  for (const auto [name, value] : state->request.headers) {
    if (value.is_string())
      request->SetExtraRequestHeaderByName(name, value.GetString(), /*overwrite=*/true);
  }
  if ((state->request.method == "POST" || state->request.method == "PUT") &&
      !request->HasExtraRequestHeader("Content-Type")) {
    request->SetExtraRequestHeaderByName("Content-Type", "application/json", /*overwrite=*/true);
  }
  if (!state->request.body.empty())
    request->set_upload(state->request.body);

  URLRequest* key = request.get();
  state->timeout_timer = std::make_unique<base::OneShotTimer>();
  state->timeout_timer->Start(FROM_HERE, state->request.timeout.value_or(config_.timeout),
                              base::BindOnce(&APIRequestManager::HandleRequestTimeout,
                                             weak_factory_.GetWeakPtr(), key));
  requests_.emplace(key, Entry(std::move(request), std::move(state)));
  key->Start();
}

void APIRequestManager::OnResponseStarted(URLRequest* request, int net_error) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!requests_.contains(request))
    return;
  if (net_error != net_error::OK) {
    SendError(request, TransportError("NETWORK_ERROR", request->error_text(), true));
    return;
  }
  ReadResponseBody(request);
}

void APIRequestManager::OnReadCompleted(URLRequest* request, int bytes_read) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!requests_.contains(request))
    return;
  if (HandleReadResult(request, bytes_read))
    ReadResponseBody(request);
}

void APIRequestManager::ReadResponseBody(URLRequest* request) {
  RequestState* state = requests_.at(request).second.get();
  if (!state->read_buffer)
    state->read_buffer = std::make_unique<char[]>(kReadBufferSize);
  // Reads that complete at once are handled here, one after the other.
  for (;;) {
    const int result = request->Read(state->read_buffer.get(), kReadBufferSize);
    if (result == net_error::ERR_IO_PENDING)
      return;  // OnReadCompleted() follows.
    if (!HandleReadResult(request, result))
      return;
  }
}

bool APIRequestManager::HandleReadResult(URLRequest* request, int bytes_read) {
  RequestState* state = requests_.at(request).second.get();
  if (bytes_read < 0) {
    LOG(ERROR) << "Read error for " << URLForLogging(state->request.url);
    SendError(request, TransportError("READ_ERROR", "Failed to read response", true));
    return false;
  }
  if (bytes_read > 0) {
    const uint64_t limit = state->request.max_response_size.value_or(APIService::kMaxResponseBodyBytes);
    if (state->response_body.size() + static_cast<uint64_t>(bytes_read) > limit) {
      SendError(request, TransportError("RESPONSE_TOO_LARGE",
                                        "Response body exceeded configured limit", true));
      return false;
    }
    state->response_body.append(state->read_buffer.get(), static_cast<size_t>(bytes_read));
    return true;
  }
  // The end of the body.
  state->timeout_timer.reset();
  if (request->has_response_headers())
    state->response_code = request->GetResponseCode();
  std::unique_ptr<RequestState> finished = Remove(request);
  auto handler = std::move(finished->handler_callback);
  std::move(handler).Run(std::move(finished), std::nullopt);
  return false;
}

void APIRequestManager::HandleRequestTimeout(URLRequest* request) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto entry = requests_.find(request);
  if (entry == requests_.end())
    return;
  VLOG(2) << "Request timed out: " << URLForLogging(entry->second.second->request.url);
  SendError(request, TransportError("TIMEOUT", "Request timed out", true));
}

void APIRequestManager::SendError(URLRequest* request, APIError error) {
  std::unique_ptr<RequestState> state = Remove(request);
  state->timeout_timer.reset();
  auto handler = std::move(state->handler_callback);
  std::move(handler).Run(std::move(state), std::move(error));
}

std::unique_ptr<APIRequestManager::RequestState> APIRequestManager::Remove(URLRequest* request) {
  auto entry = requests_.find(request);
  CHECK(entry != requests_.end());
  std::unique_ptr<RequestState> state = std::move(entry->second.second);
  requests_.erase(entry);
  return state;
}

}  // namespace streamcore
