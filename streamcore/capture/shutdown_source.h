// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SHUTDOWN_SOURCE_H_
#define STREAMCORE_CAPTURE_SHUTDOWN_SOURCE_H_

// The owner's side of a ShutdownOracle: raised once, never lowered.
// Threading: Shutdown() on any thread.

#include <atomic>
#include <memory>

#include "streamcore/capture/shutdown_oracle.h"

namespace streamcore {

class ShutdownSource {
 public:
  ShutdownOracle GetOracle() const { return ShutdownOracle(flag_); }
  void Shutdown() { flag_->store(true, std::memory_order_release); }

 private:
  const std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SHUTDOWN_SOURCE_H_
