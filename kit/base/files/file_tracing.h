// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_TRACING_H_
#define BASE_FILES_FILE_TRACING_H_

// Hooks through which base::File reports its operations to tracing. The
// tracing layer installs a Provider; without one, or while its category is
// off, a file operation costs one atomic load.
//
// Threading: SetProvider() while no file operation can be running (start-up
// and tear-down); the rest from any thread. Ownership: the provider is not
// owned and must outlive its installation.

#include <cstdint>

namespace base {

class File;
class FilePath;

class FileTracing {
 public:
  class Provider {
   public:
    virtual ~Provider() = default;
    virtual bool FileTracingCategoryIsEnabled() const = 0;
    // A file object starts or stops being traced; `id` names it.
    virtual void FileTracingEnable(const void* id) = 0;
    virtual void FileTracingDisable(const void* id) = 0;
    // One operation of the file `id`.
    virtual void FileTracingEventBegin(const char* name,
                                       const void* id,
                                       const FilePath& path,
                                       int64_t size) = 0;
    virtual void FileTracingEventEnd(const char* name, const void* id) = 0;
  };

  // Marks the traced file object `id` for as long as it lives; its
  // operations are traced with the same `id`.
  class ScopedEnabler {
   public:
    explicit ScopedEnabler(const void* id);
    ScopedEnabler(const ScopedEnabler&) = delete;
    ScopedEnabler& operator=(const ScopedEnabler&) = delete;
    ~ScopedEnabler();

   private:
    const void* const id_;
  };

  // One operation, from construction to destruction.
  class ScopedTrace {
   public:
    ScopedTrace() = default;
    ScopedTrace(const ScopedTrace&) = delete;
    ScopedTrace& operator=(const ScopedTrace&) = delete;
    ~ScopedTrace();
    void Initialize(const char* name, const void* id, const FilePath& path, int64_t size);

   private:
    const void* id_ = nullptr;
    const char* name_ = nullptr;
  };

  FileTracing() = delete;

  static bool IsCategoryEnabled();
  static void SetProvider(Provider* provider);
};

}  // namespace base

#endif  // BASE_FILES_FILE_TRACING_H_
