// Copyright Orvo Studio authors.
#include "mojo/core/embedder/embedder.h"

#include <mutex>

namespace mojo::core {

namespace {

std::mutex& ConfigurationLock() {
  static std::mutex lock;
  return lock;
}

std::optional<Configuration>& CurrentConfiguration() {
  static auto* configuration = new std::optional<Configuration>();
  return *configuration;
}

}  // namespace

void InitFeatures() {
  // The core has no feature switches of its own yet.
}

void Init(const Configuration& configuration) {
  std::lock_guard<std::mutex> lock(ConfigurationLock());
  CurrentConfiguration() = configuration;
}

bool IsInitialized() {
  std::lock_guard<std::mutex> lock(ConfigurationLock());
  return CurrentConfiguration().has_value();
}

std::optional<Configuration> GetConfiguration() {
  std::lock_guard<std::mutex> lock(ConfigurationLock());
  return CurrentConfiguration();
}

}  // namespace mojo::core
