// Copyright Orvo Studio authors.
#include "src/core/SkParallelRows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "include/core/SkExecutor.h"

namespace {

// Below this many pixels a draw is not worth the hand-off to other threads.
constexpr long long kMinPixelsToSplit = 64 * 1024;
// Bands are at least this many rows, so that each carries real work.
constexpr int kMinRowsPerBand = 8;

struct BandJob {
  std::function<void(int, int)> work;
  int top = 0;
  int rowsPerBand = 0;
  int bandCount = 0;
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::mutex mutex;
  std::condition_variable done;
  int bottom = 0;

  // Claims and runs bands until none are left.
  void runBands() {
    int band;
    while ((band = next.fetch_add(1, std::memory_order_relaxed)) < bandCount) {
      int y0 = top + band * rowsPerBand;
      int y1 = std::min(bottom, y0 + rowsPerBand);
      work(y0, y1);
      if (finished.fetch_add(1, std::memory_order_acq_rel) + 1 == bandCount) {
        std::lock_guard<std::mutex> lock(mutex);
        done.notify_all();
      }
    }
  }
};

}  // namespace

void SkParallelRows(int top, int bottom, int width, const std::function<void(int, int)>& work) {
  if (bottom <= top)
    return;
  SkExecutor& executor = SkExecutor::GetDefault();
  int threads = executor.threadCount();
  int rows = bottom - top;
  long long pixels = static_cast<long long>(rows) * std::max(width, 1);
  if (threads <= 0 || pixels < kMinPixelsToSplit || rows < 2 * kMinRowsPerBand) {
    work(top, bottom);
    return;
  }
  // A few bands per thread so that uneven bands even out.
  int bands = std::min((threads + 1) * 3, rows / kMinRowsPerBand);
  auto job = std::make_shared<BandJob>();
  job->work = work;
  job->top = top;
  job->bottom = bottom;
  job->rowsPerBand = (rows + bands - 1) / bands;
  job->bandCount = (rows + job->rowsPerBand - 1) / job->rowsPerBand;
  int helpers = std::min(threads, job->bandCount - 1);
  for (int i = 0; i < helpers; ++i) {
    executor.add([job] { job->runBands(); });
  }
  job->runBands();
  std::unique_lock<std::mutex> lock(job->mutex);
  job->done.wait(lock,
                 [&] { return job->finished.load(std::memory_order_acquire) == job->bandCount; });
}
