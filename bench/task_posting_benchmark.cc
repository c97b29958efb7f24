// Copyright Orvo Studio authors.
//
// What posting a task costs, end to end (post, queue, wake a worker, run):
//   PostWithinOneThread          a task posting to its own single-thread runner
//   PostWithinKitThread          the same on a base::Thread (sequence manager
//                                over the epoll pump, as "io_thread" runs)
//   PostToKitThread              another thread posting to a base::Thread
//   PostAcrossThreadsToSequence  one thread posting to a pool sequence
//   PostAcrossThreadsParallel    one thread posting parallel pool tasks
//   PostAndReplyRoundTrip        a sequence asking another one and getting the
//                                reply back, one round trip at a time
// Each iteration posts a batch and waits until the batch has run, so the
// figures include the wake-ups of idle workers.
//
// Figures measured on the build machine and how to read them:
// bench/task_posting_benchmark.md.

#include <atomic>
#include <cstdint>
#include <utility>

#include <benchmark/benchmark.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/threading/thread.h"

namespace {

constexpr int kBatch = 1000;

// Posts a batch from inside `runner` to itself and waits until it ran.
void PostBatchFromInside(const base::scoped_refptr<base::SingleThreadTaskRunner>& runner) {
  base::WaitableEvent done;
  int remaining = kBatch;  // Touched on the runner's thread only.
  runner->PostTask(FROM_HERE, base::BindOnce([&] {
                     for (int i = 0; i < kBatch; ++i) {
                       runner->PostTask(FROM_HERE, base::BindOnce([&] {
                                          if (--remaining == 0) done.Signal();
                                        }));
                     }
                   }));
  done.Wait();
}

// Posts a batch to sequenced `runner` from this thread and waits until it ran.
void PostBatchFromOutside(base::SequencedTaskRunner& runner) {
  base::WaitableEvent done;
  int remaining = kBatch;  // Touched by the runner's sequence only.
  for (int i = 0; i < kBatch; ++i) {
    runner.PostTask(FROM_HERE, base::BindOnce([&] {
                      if (--remaining == 0) done.Signal();
                    }));
  }
  done.Wait();
}

void BM_PostWithinOneThread(benchmark::State& state) {
  auto runner = base::ThreadPool::CreateSingleThreadTaskRunner(
      {}, base::SingleThreadTaskRunnerThreadMode::DEDICATED);
  for (auto _ : state) PostBatchFromInside(runner);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostWithinOneThread)->UseRealTime();

void BM_PostWithinKitThread(benchmark::State& state) {
  base::Thread thread("BenchIO");
  base::Thread::Options options;
  options.message_pump_type = base::MessagePumpType::IO;
  thread.StartWithOptions(std::move(options));
  auto runner = thread.task_runner();
  for (auto _ : state) PostBatchFromInside(runner);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostWithinKitThread)->UseRealTime();

void BM_PostToKitThread(benchmark::State& state) {
  base::Thread thread("BenchIO");
  base::Thread::Options options;
  options.message_pump_type = base::MessagePumpType::IO;
  thread.StartWithOptions(std::move(options));
  auto runner = thread.task_runner();
  for (auto _ : state) PostBatchFromOutside(*runner);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostToKitThread)->UseRealTime();

void BM_PostAcrossThreadsToSequence(benchmark::State& state) {
  auto runner = base::ThreadPool::CreateSequencedTaskRunner({});
  for (auto _ : state) PostBatchFromOutside(*runner);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAcrossThreadsToSequence)->UseRealTime();

void BM_PostAcrossThreadsParallel(benchmark::State& state) {
  for (auto _ : state) {
    base::WaitableEvent done;
    std::atomic<int> remaining{kBatch};
    for (int i = 0; i < kBatch; ++i) {
      base::ThreadPool::PostTask(FROM_HERE, base::BindOnce([&] {
                                   if (--remaining == 0) done.Signal();
                                 }));
    }
    done.Wait();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAcrossThreadsParallel)->UseRealTime();

// Each reply asks the next question, so the round trips never overlap.
class PingPong {
 public:
  PingPong(base::scoped_refptr<base::SequencedTaskRunner> other, int round_trips,
           base::WaitableEvent* done)
      : other_(std::move(other)), remaining_(round_trips), done_(done) {}

  void Ask() {
    other_->PostTaskAndReply(FROM_HERE, base::BindOnce([] {}),
                             base::BindOnce(&PingPong::OnReply, base::Unretained(this)));
  }

 private:
  void OnReply() {
    if (--remaining_ == 0) {
      done_->Signal();
      return;
    }
    Ask();
  }

  const base::scoped_refptr<base::SequencedTaskRunner> other_;
  int remaining_;
  base::WaitableEvent* const done_;
};

void BM_PostAndReplyRoundTrip(benchmark::State& state) {
  auto origin = base::ThreadPool::CreateSequencedTaskRunner({});
  auto other = base::ThreadPool::CreateSequencedTaskRunner({});
  for (auto _ : state) {
    base::WaitableEvent done;
    PingPong ping_pong(other, kBatch, &done);
    origin->PostTask(FROM_HERE, base::BindOnce(&PingPong::Ask, base::Unretained(&ping_pong)));
    done.Wait();
    // The last reply task may still be unwinding on `origin`.
    base::ThreadPoolInstance::Get()->FlushForTesting();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndReplyRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  base::ThreadPoolInstance::CreateAndStartWithDefaultParams("bench");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  base::ThreadPoolInstance::Get()->JoinForTesting();
  base::ThreadPoolInstance::Set(nullptr);
  return 0;
}
