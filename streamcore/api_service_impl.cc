// Copyright Orvo Studio authors.
#include "streamcore/api_service_impl.h"

#include <cmath>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "streamcore/url_request.h"

// How a request fails (every failure reaches its callback as an APIError;
// request_id is empty and retry_after_ms 0 unless the row says otherwise):
//
// code                 status_code  message                        retryable
// NOT_INITIALIZED      0            "APIService not initialized"    false
// NETWORK_ERROR        0            the loader's text               true
// READ_ERROR           0            "Failed to read response"       true
// RESPONSE_TOO_LARGE   0            "Response body exceeded ..."    true
// TIMEOUT              0            "Request timed out"             true
// PARSE_ERROR          reply's      "Invalid JSON response"[: why]  false  (2xx, not an object)
// INVALID_RESPONSE     200          "Empty or invalid response ..." false  (2xx, {})
// the error's code     200          from "error"                   false  (2xx with "error")
// the body's code      reply's      body's, else "HTTP <status>"   body's, else 408 and 5xx (>= 400)
// empty                reply's      empty                          false  (1xx, 3xx)

namespace streamcore {

namespace {

constexpr double kTwoToThe63 = 9223372036854775808.0;

APIError ParseError(int status, std::string reader_message) {
  APIError error;
  error.status_code = status;
  error.code = "PARSE_ERROR";
  error.message = "Invalid JSON response";
  if (!reader_message.empty())
    error.message += ": " + reader_message;
  return error;
}

// A 2xx envelope whose "error" is not null.
APIError EnvelopeError(const base::Value& value) {
  APIError error;
  error.status_code = 200;
  if (const base::Value::List* list = value.GetIfList(); list && !list->empty()) {
    VLOG(2) << "API error list: " << list->DebugString();
    if (const base::Value::Dict* first = list->front().GetIfDict()) {
      if (const std::string* message = first->FindString("message"))
        error.message = *message;
      if (const std::string* code = first->FindString("code"))
        error.code = *code;
    }
  } else if (const std::string* text = value.GetIfString()) {
    error.message = *text;
  }
  if (error.message.empty())
    error.message = "API returned errors";
  VLOG(2) << "API error: " << error.message;
  return error;
}

// A reply of status 400 or above.
APIError HttpError(int status, const std::string& body) {
  APIError error;
  error.status_code = status;
  error.retryable = status == 408 || (status >= 500 && status <= 599);
  if (std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(body)) {
    if (const std::string* message = dict->FindString("message"))
      error.message = *message;
    if (const std::string* code = dict->FindString("code"))
      error.code = *code;
    if (const std::string* request_id = dict->FindString("request_id"))
      error.request_id = *request_id;
    if (std::optional<bool> retryable = dict->FindBool("retryable"))
      error.retryable = *retryable;
    if (const base::Value* wait = dict->Find("retry_after_ms");
        wait && (wait->is_int() || wait->is_double())) {
      const double ms = wait->is_int() ? wait->GetInt() : wait->GetDouble();
      if (std::isfinite(ms) && ms > 0 && ms < kTwoToThe63)
        error.retry_after_ms = static_cast<int64_t>(ms);
    }
  }
  if (error.message.empty())
    error.message = "HTTP " + std::to_string(status);
  return error;
}

}  // namespace

APIServiceImpl::APIServiceImpl(Config config,
                               scoped_refptr<base::SequencedTaskRunner> io_task_runner)
    : APIService(std::move(config)) {
  if (io_task_runner) {
    request_manager_ = base::SequenceBound<APIRequestManager>(
        std::move(io_task_runner),
        APIService::Config{this->config().default_headers.Clone(), this->config().timeout});
  }
}

APIServiceImpl::~APIServiceImpl() {
  // As Shutdown(): the manager goes on the IO thread, its requests with it.
  base::AutoLock hold(lock_);
  request_manager_.Reset();
}

bool APIServiceImpl::MakeRequest(APIRequest request) {
  CHECK(request.callback) << "an API request without a callback";
  auto state = std::make_unique<APIRequestManager::RequestState>();
  state->request = std::move(request);
  state->start_time = base::TimeTicks::Now();
  // The binding keeps the service alive until the outcome is delivered.
  state->handler_callback = base::BindPostTask(
      base::SequencedTaskRunner::GetCurrentDefault(),
      base::BindOnce(&APIServiceImpl::FinalizeResponse, scoped_refptr<APIServiceImpl>(this)));

  base::AutoLock hold(lock_);
  if (!request_manager_)
    return false;
  request_manager_.AsyncCall(&APIRequestManager::ExecuteRequest).WithArgs(std::move(state));
  return true;
}

void APIServiceImpl::SetAuthFailureCallback(base::RepeatingClosure callback) {
  base::AutoLock hold(lock_);
  auth_failure_callback_ = std::move(callback);
}

void APIServiceImpl::Shutdown() {
  base::AutoLock hold(lock_);
  request_manager_.Reset();
}

void APIServiceImpl::FinalizeResponse(std::unique_ptr<APIRequestManager::RequestState> state,
                                      std::optional<APIError> error) {
  if (error) {
    VLOG(3) << "API request failed: " << error->message;
    std::move(state->request.callback).Run(base::unexpected(std::move(*error)));
    return;
  }
  VLOG(3) << "Request to " << URLForLogging(state->request.url) << " completed in "
          << (base::TimeTicks::Now() - state->start_time).InMilliseconds() << "ms";

  const int status = state->response_code;
  if (status >= 200 && status <= 299) {
    if (status == 204 && state->response_body.empty()) {
      std::move(state->request.callback).Run(base::Value::Dict());
      return;
    }
    base::JSONReader::Result parsed =
        base::JSONReader::ReadAndReturnValueWithError(state->response_body);
    if (!parsed.has_value() || !parsed->is_dict()) {
      APIError parse_error =
          ParseError(status, parsed.has_value() ? std::string() : parsed.error().message);
      VLOG(2) << "Invalid JSON response from " << URLForLogging(state->request.url) << ": "
              << parse_error.message;
      std::move(state->request.callback).Run(base::unexpected(std::move(parse_error)));
      return;
    }
    base::Value::Dict& envelope = parsed->GetDict();
    if (const base::Value* api_error = envelope.Find("error"); api_error && !api_error->is_none()) {
      std::move(state->request.callback).Run(base::unexpected(EnvelopeError(*api_error)));
      return;
    }
    if (base::Value::Dict* data = envelope.FindDict("data")) {
      std::move(state->request.callback).Run(std::move(*data));
      return;
    }
    if (envelope.empty()) {
      VLOG(2) << "Empty response from " << URLForLogging(state->request.url);
      APIError invalid;
      invalid.status_code = 200;
      invalid.message = "Empty or invalid response structure";
      invalid.code = "INVALID_RESPONSE";
      std::move(state->request.callback).Run(base::unexpected(std::move(invalid)));
      return;
    }
    std::move(state->request.callback).Run(std::move(envelope));
    return;
  }

  VLOG(3) << "HTTP error " << status << " for " << URLForLogging(state->request.url);
  if (status < 400) {
    APIError bare;
    bare.status_code = status;
    std::move(state->request.callback).Run(base::unexpected(std::move(bare)));
    return;
  }
  std::move(state->request.callback).Run(base::unexpected(HttpError(status, state->response_body)));
  if (status == 401) {
    base::RepeatingClosure auth_failure;
    {
      base::AutoLock hold(lock_);
      auth_failure = auth_failure_callback_;
    }
    if (auth_failure)
      auth_failure.Run();
  }
}

}  // namespace streamcore
