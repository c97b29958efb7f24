// Copyright Orvo Studio authors.
#ifndef SkExecutor_DEFINED
#define SkExecutor_DEFINED

// Runs work items, possibly on other threads. The process-wide default
// executor runs each item at once on the caller's thread; installing a
// thread pool as the default lets software drawing split large draws into
// row bands that run in parallel (results are identical either way).
// Threading: add() may be called from any thread. SetDefault must not race
// with drawing; the default executor is not owned and must outlive its use.

#include <functional>
#include <memory>

class SkExecutor {
 public:
  virtual ~SkExecutor();

  // A pool of `threads` workers (0: one per core).
  static std::unique_ptr<SkExecutor> MakeFIFOThreadPool(int threads = 0,
                                                        bool allowBorrowing = true);
  static std::unique_ptr<SkExecutor> MakeLIFOThreadPool(int threads = 0,
                                                        bool allowBorrowing = true);

  static SkExecutor& GetDefault();
  // Does not take ownership; null restores the inline executor.
  static void SetDefault(SkExecutor* executor);

  virtual void add(std::function<void(void)> work) = 0;
  // Runs one queued item on the calling thread, if any.
  virtual void borrow() {}
  // Worker threads behind this executor (0 for the inline executor).
  virtual int threadCount() const { return 0; }
};

#endif  // SkExecutor_DEFINED
