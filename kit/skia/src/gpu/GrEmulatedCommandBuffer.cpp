// Copyright Orvo Studio authors.
#include "include/gpu/GrEmulatedCommandBuffer.h"

GrEmulatedCommandBuffer::Status GrEmulatedCommandBuffer::status() const {
  std::lock_guard<std::mutex> lock(fMutex);
  return fStatus;
}

bool GrEmulatedCommandBuffer::hasWork() const {
  std::lock_guard<std::mutex> lock(fMutex);
  return !fWork.empty();
}

void GrEmulatedCommandBuffer::addCompletedHandler(std::function<void(Status)> handler) {
  Status finished;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    if (fStatus != Status::kCompleted && fStatus != Status::kError) {
      fHandlers.push_back(std::move(handler));
      return;
    }
    finished = fStatus;
  }
  handler(finished);
}

void GrEmulatedCommandBuffer::appendWork(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(fMutex);
  fWork.push_back(std::move(work));
}

std::vector<std::function<void()>> GrEmulatedCommandBuffer::takeWork() {
  std::lock_guard<std::mutex> lock(fMutex);
  return std::move(fWork);
}

void GrEmulatedCommandBuffer::setStatus(Status status) {
  std::lock_guard<std::mutex> lock(fMutex);
  fStatus = status;
}

void GrEmulatedCommandBuffer::finish(Status status) {
  std::vector<std::function<void(Status)>> handlers;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fStatus = status;
    handlers.swap(fHandlers);
  }
  for (auto& handler : handlers)
    handler(status);
}
