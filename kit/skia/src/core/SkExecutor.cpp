// Copyright Orvo Studio authors.
#include "include/core/SkExecutor.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class InlineExecutor final : public SkExecutor {
 public:
  void add(std::function<void(void)> work) override { work(); }
};

// A fixed pool of workers over one queue. Destruction finishes the queued
// work, then joins the workers.
class ThreadPool final : public SkExecutor {
 public:
  ThreadPool(int threads, bool lifo, bool allowBorrowing)
      : fLifo(lifo), fAllowBorrowing(allowBorrowing) {
    for (int i = 0; i < threads; ++i)
      fThreads.emplace_back([this] { this->loop(); });
  }
  ~ThreadPool() override {
    {
      std::lock_guard<std::mutex> lock(fMutex);
      fStopping = true;
    }
    fCondition.notify_all();
    for (std::thread& t : fThreads)
      t.join();
  }

  void add(std::function<void(void)> work) override {
    {
      std::lock_guard<std::mutex> lock(fMutex);
      fWork.push_back(std::move(work));
    }
    fCondition.notify_one();
  }

  void borrow() override {
    if (!fAllowBorrowing)
      return;
    std::function<void(void)> work;
    {
      std::lock_guard<std::mutex> lock(fMutex);
      if (fWork.empty())
        return;
      work = this->take();
    }
    work();
  }

  int threadCount() const override { return static_cast<int>(fThreads.size()); }

 private:
  std::function<void(void)> take() {
    std::function<void(void)> work;
    if (fLifo) {
      work = std::move(fWork.back());
      fWork.pop_back();
    } else {
      work = std::move(fWork.front());
      fWork.pop_front();
    }
    return work;
  }

  void loop() {
    for (;;) {
      std::function<void(void)> work;
      {
        std::unique_lock<std::mutex> lock(fMutex);
        fCondition.wait(lock, [this] { return fStopping || !fWork.empty(); });
        if (fWork.empty())
          return;  // stopping and drained
        work = this->take();
      }
      work();
    }
  }

  const bool fLifo;
  const bool fAllowBorrowing;
  std::mutex fMutex;
  std::condition_variable fCondition;
  std::deque<std::function<void(void)>> fWork;
  bool fStopping = false;
  std::vector<std::thread> fThreads;
};

InlineExecutor& TheInlineExecutor() {
  static InlineExecutor* executor = new InlineExecutor;
  return *executor;
}

std::atomic<SkExecutor*> gDefaultExecutor{nullptr};

int ResolveThreads(int threads) {
  if (threads > 0)
    return threads;
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

SkExecutor::~SkExecutor() = default;

std::unique_ptr<SkExecutor> SkExecutor::MakeFIFOThreadPool(int threads, bool allowBorrowing) {
  return std::make_unique<ThreadPool>(ResolveThreads(threads), /*lifo=*/false, allowBorrowing);
}

std::unique_ptr<SkExecutor> SkExecutor::MakeLIFOThreadPool(int threads, bool allowBorrowing) {
  return std::make_unique<ThreadPool>(ResolveThreads(threads), /*lifo=*/true, allowBorrowing);
}

SkExecutor& SkExecutor::GetDefault() {
  SkExecutor* executor = gDefaultExecutor.load(std::memory_order_acquire);
  return executor ? *executor : TheInlineExecutor();
}

void SkExecutor::SetDefault(SkExecutor* executor) {
  gDefaultExecutor.store(executor, std::memory_order_release);
}
