// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FILE_TRACING_PROVIDER_IMPL_H_
#define STREAMCORE_FILE_TRACING_PROVIDER_IMPL_H_

// Turns base::File's operations into trace events of the category
// "disabled-by-default-file": a traced file object is a nestable async
// slice "File" (its id the object), each operation a nested async slice
// with the arguments "path" and "size". Nothing is recorded while the
// category is off, which it is unless a recording names it.
//
// Threading: any thread (base::File calls it from wherever files are used).

#include <cstdint>

#include "base/files/file_tracing.h"

namespace streamcore {

class FileTracingProviderImpl : public base::FileTracing::Provider {
 public:
  FileTracingProviderImpl() = default;
  FileTracingProviderImpl(const FileTracingProviderImpl&) = delete;
  FileTracingProviderImpl& operator=(const FileTracingProviderImpl&) = delete;
  ~FileTracingProviderImpl() override = default;

  // base::FileTracing::Provider:
  bool FileTracingCategoryIsEnabled() const override;
  void FileTracingEnable(const void* id) override;
  void FileTracingDisable(const void* id) override;
  void FileTracingEventBegin(const char* name,
                             const void* id,
                             const base::FilePath& path,
                             int64_t size) override;
  void FileTracingEventEnd(const char* name, const void* id) override;
};

}  // namespace streamcore

#endif  // STREAMCORE_FILE_TRACING_PROVIDER_IMPL_H_
