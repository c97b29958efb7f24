// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_
#define STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_

// Tells capture workers on any thread, without a lock, whether the owner of
// the frames they produce is shutting down. An empty oracle reads as shut
// down, so a worker that was never given one delivers nothing.
// Threading: any thread. Copyable; copies share the flag (or the question).

#include <atomic>
#include <memory>

#include "base/functional/callback.h"

namespace streamcore {

class ShutdownOracle {
 public:
  ShutdownOracle() = default;
  explicit ShutdownOracle(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  // An owner that answers the question itself; `ask` must be safe to run
  // on any thread.
  explicit ShutdownOracle(base::RepeatingCallback<bool()> ask) : ask_(std::move(ask)) {}

  bool IsValid() const { return flag_ != nullptr || !ask_.is_null(); }
  bool IsShuttingDown() const {
    if (flag_)
      return flag_->load(std::memory_order_acquire);
    return ask_.is_null() || ask_.Run();
  }
  ShutdownOracle Clone() const { return *this; }

 private:
  std::shared_ptr<const std::atomic<bool>> flag_;
  base::RepeatingCallback<bool()> ask_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_
