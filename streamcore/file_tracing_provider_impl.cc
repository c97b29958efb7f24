// Copyright Orvo Studio authors.
#include "streamcore/file_tracing_provider_impl.h"

#include "base/files/file_path.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

namespace {

constexpr char kFileTracingEventCategoryGroup[] = TRACE_DISABLED_BY_DEFAULT("file");

}  // namespace

bool FileTracingProviderImpl::FileTracingCategoryIsEnabled() const {
  bool enabled = false;
  TRACE_EVENT_CATEGORY_GROUP_ENABLED(kFileTracingEventCategoryGroup, &enabled);
  return enabled;
}

void FileTracingProviderImpl::FileTracingEnable(const void* id) {
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(kFileTracingEventCategoryGroup, "File", TRACE_ID_LOCAL(id));
}

void FileTracingProviderImpl::FileTracingDisable(const void* id) {
  TRACE_EVENT_NESTABLE_ASYNC_END0(kFileTracingEventCategoryGroup, "File", TRACE_ID_LOCAL(id));
  // The trace log writes every event straight into its buffer: there is no
  // per-thread writer to flush here.
}

void FileTracingProviderImpl::FileTracingEventBegin(const char* name,
                                                    const void* id,
                                                    const base::FilePath& path,
                                                    int64_t size) {
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN2(kFileTracingEventCategoryGroup, name, TRACE_ID_LOCAL(id),
                                    "path", path.AsUTF8Unsafe(), "size", size);
}

void FileTracingProviderImpl::FileTracingEventEnd(const char* name, const void* id) {
  TRACE_EVENT_NESTABLE_ASYNC_END0(kFileTracingEventCategoryGroup, name, TRACE_ID_LOCAL(id));
}

}  // namespace streamcore
