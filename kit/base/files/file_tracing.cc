// Copyright Orvo Studio authors.
#include "base/files/file_tracing.h"

#include <atomic>

namespace base {

namespace {

std::atomic<FileTracing::Provider*> g_provider{nullptr};

}  // namespace

// static
bool FileTracing::IsCategoryEnabled() {
  Provider* provider = g_provider.load(std::memory_order_acquire);
  return provider && provider->FileTracingCategoryIsEnabled();
}

// static
void FileTracing::SetProvider(Provider* provider) {
  g_provider.store(provider, std::memory_order_release);
}

FileTracing::ScopedEnabler::ScopedEnabler(const void* id) : id_(id) {
  if (Provider* provider = g_provider.load(std::memory_order_acquire))
    provider->FileTracingEnable(id_);
}

FileTracing::ScopedEnabler::~ScopedEnabler() {
  if (Provider* provider = g_provider.load(std::memory_order_acquire))
    provider->FileTracingDisable(id_);
}

void FileTracing::ScopedTrace::Initialize(const char* name,
                                          const void* id,
                                          const FilePath& path,
                                          int64_t size) {
  Provider* provider = g_provider.load(std::memory_order_acquire);
  if (!provider)
    return;
  id_ = id;
  name_ = name;
  provider->FileTracingEventBegin(name_, id_, path, size);
}

FileTracing::ScopedTrace::~ScopedTrace() {
  if (!id_)
    return;
  if (Provider* provider = g_provider.load(std::memory_order_acquire))
    provider->FileTracingEventEnd(name_, id_);
}

}  // namespace base
