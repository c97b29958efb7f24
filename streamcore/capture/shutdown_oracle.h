// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_
#define STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_

// Tells capture workers on any thread, without a lock, whether the owner of
// the frames they produce is shutting down. An empty oracle reads as shut
// down, so a worker that was never given one delivers nothing.
// Threading: any thread. Copyable; copies share the flag.

#include <atomic>
#include <memory>

namespace streamcore {

class ShutdownOracle {
 public:
  ShutdownOracle() = default;
  explicit ShutdownOracle(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}

  bool IsValid() const { return flag_ != nullptr; }
  bool IsShuttingDown() const { return !flag_ || flag_->load(std::memory_order_acquire); }
  ShutdownOracle Clone() const { return ShutdownOracle(flag_); }

 private:
  std::shared_ptr<const std::atomic<bool>> flag_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SHUTDOWN_ORACLE_H_
