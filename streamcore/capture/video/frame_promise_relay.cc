// Copyright Orvo Studio authors.
#include "streamcore/capture/video/frame_promise_relay.h"

#include <utility>
#include <vector>

namespace streamcore {

// static
scoped_refptr<FramePromiseRelay> FramePromiseRelay::Create(ShutdownOracle oracle) {
  return base::WrapRefCounted(new FramePromiseRelay(std::move(oracle)));
}

FramePromiseRelay::FramePromiseRelay(ShutdownOracle oracle) : oracle_(std::move(oracle)) {}
FramePromiseRelay::~FramePromiseRelay() = default;

void FramePromiseRelay::Publish(std::shared_ptr<const CapturedVideoFrame> frame) {
  if (!frame || oracle_.IsShuttingDown())
    return;
  std::vector<FrameObserver> observers;
  {
    base::AutoLock hold(lock_);
    latest_ = frame;
    ++published_count_;
    observers.reserve(observers_.size());
    for (const auto& [key, observer] : observers_)
      observers.push_back(observer);
  }
  for (const FrameObserver& observer : observers)
    observer.Run(frame);
}

std::shared_ptr<const CapturedVideoFrame> FramePromiseRelay::Latest() const {
  base::AutoLock hold(lock_);
  return latest_;
}

uint64_t FramePromiseRelay::published_count() const {
  base::AutoLock hold(lock_);
  return published_count_;
}

int FramePromiseRelay::AddFrameObserver(FrameObserver observer) {
  base::AutoLock hold(lock_);
  const int key = next_observer_key_++;
  observers_.emplace(key, std::move(observer));
  return key;
}

void FramePromiseRelay::RemoveFrameObserver(int key) {
  base::AutoLock hold(lock_);
  observers_.erase(key);
}

}  // namespace streamcore
