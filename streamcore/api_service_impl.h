// Copyright Orvo Studio authors.
#ifndef STREAMCORE_API_SERVICE_IMPL_H_
#define STREAMCORE_API_SERVICE_IMPL_H_

// The API service's one implementation (APIService::Create() makes it): the
// caller's half. It hands each request to its APIRequestManager on the IO
// thread and, back on the caller's sequence, reads the finished reply as the
// API's envelope (FinalizeResponse).
//
// Threading and guarantees: see APIService. `lock_` guards the manager's
// handle and the auth-failure callback; it is held only while posting or
// copying, never while a callback runs. Ownership: owns the manager (through
// a SequenceBound, so it is made, used and destroyed on the IO thread).

#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/synchronization/lock.h"
#include "base/threading/sequence_bound.h"
#include "streamcore/api_request_manager.h"
#include "streamcore/api_service.h"

namespace streamcore {

class APIServiceImpl : public APIService {
 public:
  APIServiceImpl(Config config, scoped_refptr<base::SequencedTaskRunner> io_task_runner);

  // APIService:
  bool MakeRequest(APIRequest request) override;
  void SetAuthFailureCallback(base::RepeatingClosure callback) override;
  void Shutdown() override;

 private:
  ~APIServiceImpl() override;

  void FinalizeResponse(std::unique_ptr<APIRequestManager::RequestState> state,
                        std::optional<APIError> error);

  base::Lock lock_;
  base::SequenceBound<APIRequestManager> request_manager_;
  base::RepeatingClosure auth_failure_callback_;
};

}  // namespace streamcore

#endif  // STREAMCORE_API_SERVICE_IMPL_H_
