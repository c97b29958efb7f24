// Copyright Orvo Studio authors.
#include "streamcore/genapi/orvo_api.h"

#include <utility>

namespace streamcore::genapi {

// static
scoped_refptr<OrvoAPI> OrvoAPI::Create(scoped_refptr<APIService> api_service,
                                       std::string endpoint,
                                       std::string access_token) {
  return scoped_refptr<OrvoAPI>(new OrvoAPI(
      std::move(api_service), std::move(endpoint), std::move(access_token)));
}

OrvoAPI::OrvoAPI(scoped_refptr<APIService> api_service,
                 std::string endpoint,
                 std::string access_token)
    : api_service_(std::move(api_service)),
      endpoint_(std::move(endpoint)),
      access_token_(std::move(access_token)) {}

OrvoAPI::~OrvoAPI() = default;

}  // namespace streamcore::genapi
