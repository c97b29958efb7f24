// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GENAPI_ORVO_API_H_
#define STREAMCORE_GENAPI_ORVO_API_H_

// The typed client of the maker's REST API. Each operation becomes one
// APIRequest for the process's API service: the base URL followed directly
// by the operation's path (nothing is added or normalised), the signed-in
// user's bearer token, and a conversion of the service's outcome into the
// operation's record.
//
//   api->GetCurrentUser(base::BindOnce(&Owner::OnUser, weak_factory_.GetWeakPtr()));
//
// Guarantees:
// - The access token travels only in the "Authorization" header ("Bearer "
//   and the token), and only while it is not empty; neither this client nor
//   the service logs it.
// - A request is built with the token of the moment it is made: a later
//   SetAccessToken() does not change requests already handed on.
// - An operation's callback runs at most once, on the calling sequence and
//   never before the operation returned; it never runs when the service
//   refuses the request (after its Shutdown()) or when the client has no
//   service (test programs without a platform).
// - A batch that has no JSON text (details nested past the writer's depth)
//   is not sent: its callback gets an APIError with code "SERIALIZE_ERROR".
// - A current-user reply that is no user object arrives as an APIError with
//   code "PARSE_ERROR"; records never stop the process on their content.
//
// Threading: any sequence that has a task runner; the base URL and token are
// guarded by a lock held only while a request is assembled.
// Ownership: reference counted (thread-safe); holds a reference to the
// service. The session makes the process's one client.

#include <string>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/types/expected.h"
#include "base/values.h"
#include "streamcore/api_service.h"
#include "streamcore/genapi/metrics_event_list.h"
#include "streamcore/genapi/user.h"

namespace streamcore::genapi {

class OrvoAPI : public base::RefCountedThreadSafe<OrvoAPI> {
 public:
  using GetCurrentUserCallback = base::OnceCallback<void(base::expected<User, APIError>)>;
  using IngestMetricsCallback = base::OnceCallback<void(base::expected<base::Value, APIError>)>;

  static constexpr char kGetCurrentUserPath[] = "/v1/orvo/users/me";
  static constexpr char kIngestMetricsPath[] = "/v1/metrics/ingest";

  // `service` may be null where the process has no platform (test
  // programs): every operation is then dropped. `base_url` may be empty while
  // no API address is configured; `access_token` is empty when nobody is
  // signed in.
  static scoped_refptr<OrvoAPI> Create(scoped_refptr<APIService> service,
                                       std::string base_url,
                                       std::string access_token);

  OrvoAPI(const OrvoAPI&) = delete;
  OrvoAPI& operator=(const OrvoAPI&) = delete;

  // GET "/v1/orvo/users/me": the signed-in user.
  virtual void GetCurrentUser(GetCurrentUserCallback callback);
  // POST "/v1/metrics/ingest" with the compact JSON of `list`: the reply's
  // outcome object, unexamined.
  virtual void IngestMetrics(const MetricsEventList& list, IngestMetricsCallback callback);

  // Replaces the bearer token of later requests; empty signs out.
  void SetAccessToken(std::string token);

  scoped_refptr<APIService> api_service() const { return service_; }
  std::string base_url() const;
  // The base URL; the session's name for it.
  std::string endpoint() const { return base_url(); }
  std::string access_token() const;

 protected:
  friend class base::RefCountedThreadSafe<OrvoAPI>;
  OrvoAPI(scoped_refptr<APIService> service, std::string base_url, std::string access_token);
  virtual ~OrvoAPI();

 private:
  // A request for `path` with the current base URL and token; `service`
  // receives the service to send it through.
  APIRequest BuildRequest(const char* method,
                          const char* path,
                          scoped_refptr<APIService>* service) const;

  const scoped_refptr<APIService> service_;
  mutable base::Lock lock_;
  std::string base_url_;      // Guarded by `lock_`.
  std::string access_token_;  // Guarded by `lock_`.
};

}  // namespace streamcore::genapi

#endif  // STREAMCORE_GENAPI_ORVO_API_H_
