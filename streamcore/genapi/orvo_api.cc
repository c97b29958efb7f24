// Copyright Orvo Studio authors.
#include "streamcore/genapi/orvo_api.h"

#include <optional>
#include <utility>

#include "base/functional/bind.h"
#include "base/json/json_writer.h"
#include "base/location.h"
#include "base/task/sequenced_task_runner.h"

namespace streamcore::genapi {

namespace {

APIError UnreadableUserError() {
  APIError error;
  error.status_code = 0;
  error.message = "Failed to parse response";
  error.code = "PARSE_ERROR";
  error.retryable = false;
  error.retry_after_ms = 0;
  return error;
}

APIError UnwritableBatchError() {
  APIError error;
  error.message = "Failed to serialize request";
  error.code = "SERIALIZE_ERROR";
  return error;
}

void ConvertUser(OrvoAPI::GetCurrentUserCallback callback, APIResult outcome) {
  if (!outcome.has_value()) {
    std::move(callback).Run(base::unexpected(std::move(outcome).error()));
    return;
  }
  std::optional<User> user = User::FromJson(base::Value(std::move(*outcome)));
  if (!user) {
    std::move(callback).Run(base::unexpected(UnreadableUserError()));
    return;
  }
  std::move(callback).Run(std::move(*user));
}

void ConvertIngestReply(OrvoAPI::IngestMetricsCallback callback, APIResult outcome) {
  if (!outcome.has_value()) {
    std::move(callback).Run(base::unexpected(std::move(outcome).error()));
    return;
  }
  std::move(callback).Run(base::Value(std::move(*outcome)));
}

}  // namespace

// static
scoped_refptr<OrvoAPI> OrvoAPI::Create(scoped_refptr<APIService> service,
                                       std::string base_url,
                                       std::string access_token) {
  return scoped_refptr<OrvoAPI>(
      new OrvoAPI(std::move(service), std::move(base_url), std::move(access_token)));
}

OrvoAPI::OrvoAPI(scoped_refptr<APIService> service, std::string base_url, std::string access_token)
    : service_(std::move(service)),
      base_url_(std::move(base_url)),
      access_token_(std::move(access_token)) {}

OrvoAPI::~OrvoAPI() = default;

void OrvoAPI::GetCurrentUser(GetCurrentUserCallback callback) {
  scoped_refptr<APIService> service;
  APIRequest request = BuildRequest("GET", kGetCurrentUserPath, &service);
  request.callback = base::BindOnce(&ConvertUser, std::move(callback));
  // A refused request (after the service's shutdown) never answers; the
  // caller's callback goes with it.
  if (service)
    (void)service->MakeRequest(std::move(request));
}

void OrvoAPI::IngestMetrics(const MetricsEventList& list, IngestMetricsCallback callback) {
  std::optional<std::string> body = base::WriteJson(list.ToJson());
  if (!body) {
    // Details nested beyond the writer's depth (or holding binary data) have
    // no JSON text. Sending an empty body instead would lose the batch
    // silently; the caller hears of it, as of any failed upload, later on
    // its own sequence.
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(std::move(callback), base::unexpected(UnwritableBatchError())));
    return;
  }
  scoped_refptr<APIService> service;
  APIRequest request = BuildRequest("POST", kIngestMetricsPath, &service);
  // The service adds the JSON content type to a POST.
  request.body = std::move(*body);
  request.callback = base::BindOnce(&ConvertIngestReply, std::move(callback));
  if (service)
    (void)service->MakeRequest(std::move(request));
}

void OrvoAPI::SetAccessToken(std::string token) {
  base::AutoLock hold(lock_);
  access_token_ = std::move(token);
}

std::string OrvoAPI::base_url() const {
  base::AutoLock hold(lock_);
  return base_url_;
}

std::string OrvoAPI::access_token() const {
  base::AutoLock hold(lock_);
  return access_token_;
}

APIRequest OrvoAPI::BuildRequest(const char* method,
                                 const char* path,
                                 scoped_refptr<APIService>* service) const {
  APIRequest request;
  request.method = method;
  std::string token;
  {
    base::AutoLock hold(lock_);
    request.url = base_url_ + path;
    token = access_token_;
    *service = service_;
  }
  if (!token.empty())
    request.headers.Set("Authorization", "Bearer " + token);
  return request;
}

}  // namespace streamcore::genapi
