// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GENAPI_ORVO_API_H_
#define STREAMCORE_GENAPI_ORVO_API_H_

// The typed client of the maker's REST API: one per session, made over the
// process's API service with the API's base address and the signed-in
// user's access token.
//
// Least form: the client keeps its API service, base address and access
// token; the typed requests and their replies come with the REST client.
//
// Threading: any thread may hold a reference; the token is read and written
// on the thread that made the client.

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/api_service.h"

namespace streamcore::genapi {

class OrvoAPI : public base::RefCountedThreadSafe<OrvoAPI> {
 public:
  // `api_service` may be null where the process has no platform (tests);
  // `endpoint` may be empty while no API address is configured.
  static scoped_refptr<OrvoAPI> Create(scoped_refptr<APIService> api_service,
                                       std::string endpoint,
                                       std::string access_token);

  OrvoAPI(const OrvoAPI&) = delete;
  OrvoAPI& operator=(const OrvoAPI&) = delete;

  const scoped_refptr<APIService>& api_service() const { return api_service_; }
  const std::string& endpoint() const { return endpoint_; }
  const std::string& access_token() const { return access_token_; }
  void set_access_token(std::string token) { access_token_ = std::move(token); }

 private:
  friend class base::RefCountedThreadSafe<OrvoAPI>;
  OrvoAPI(scoped_refptr<APIService> api_service,
          std::string endpoint,
          std::string access_token);
  ~OrvoAPI();

  const scoped_refptr<APIService> api_service_;
  const std::string endpoint_;
  std::string access_token_;
};

}  // namespace streamcore::genapi

#endif  // STREAMCORE_GENAPI_ORVO_API_H_
