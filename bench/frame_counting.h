// Copyright Orvo Studio authors.
#ifndef BENCH_FRAME_COUNTING_H_
#define BENCH_FRAME_COUNTING_H_

// What the render benchmarks share: a frame-sink client that counts the
// frames it receives, the process's CPU time, and running the main loop for a
// while.

#include <sys/resource.h>

#include <atomic>

#include "base/run_loop.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_tracker.h"

namespace bench {

class CountingClient : public streamcore::CapturableFrameSink::Client {
 public:
  ~CountingClient() override { Disconnect(); }
  void OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame>) override { ++frames; }
  std::atomic<int> frames{0};
};

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline void RunFor(base::TimeDelta duration) {
  base::RunLoop loop;
  base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(FROM_HERE, loop.QuitClosure(),
                                                                  duration);
  loop.Run();
}

}  // namespace bench

#endif  // BENCH_FRAME_COUNTING_H_
