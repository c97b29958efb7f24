// Copyright Orvo Studio authors.
#include "base/functional/bind.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/callback.h"
#include "base/functional/callback_helpers.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"

namespace base {
namespace {

class Counter {
 public:
  void Add(int n) { value_ += n; }
  int Sum(int n) const { return value_ + n; }
  int value() const { return value_; }
  WeakPtr<Counter> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }
  void InvalidateWeakPtrs() { weak_factory_.InvalidateWeakPtrs(); }

 private:
  int value_ = 0;
  WeakPtrFactory<Counter> weak_factory_{this};
};

// Counts its live instances, to see when bound values are destroyed.
class Tracked : public RefCountedThreadSafe<Tracked> {
 public:
  explicit Tracked(int* live) : live_(live) { ++*live_; }
  int id = 7;

 private:
  friend class RefCountedThreadSafe<Tracked>;
  ~Tracked() { --*live_; }
  int* live_;
};

int Add(int a, int b) { return a + b; }
int Take(std::unique_ptr<int> p) { return *p; }

TEST(BindTest, OnceCallbackMovesBoundValuesIntoTheCall) {
  auto cb = BindOnce(&Take, std::make_unique<int>(5));
  EXPECT_EQ(std::move(cb).Run(), 5);
  EXPECT_TRUE(cb.is_null());  // A once-callback is spent after it ran.
}

TEST(BindTest, RepeatingCallbackKeepsBoundValuesAcrossRuns) {
  auto append = BindRepeating([](std::string bound, const std::string& arg) { return bound + arg; },
                              std::string("a"));
  EXPECT_EQ(append.Run("b"), "ab");
  EXPECT_EQ(append.Run("c"), "ac");
}

TEST(BindTest, OnceConvertedFromRepeatingDoesNotConsumeTheSharedState) {
  auto repeating = BindRepeating([](const std::string& s) { return s.size(); }, std::string("xyz"));
  OnceCallback<size_t()> once = repeating;
  EXPECT_EQ(std::move(once).Run(), 3u);
  // The original still holds its bound string: the once-run passed it as an lvalue.
  EXPECT_EQ(repeating.Run(), 3u);
}

TEST(BindTest, PartialApplicationOfFunctionsMethodsAndCallbacks) {
  EXPECT_EQ(BindOnce(&Add, 2).Run(3), 5);
  Counter counter;
  BindRepeating(&Counter::Add, Unretained(&counter), 4).Run();
  EXPECT_EQ(counter.value(), 4);
  EXPECT_EQ(BindOnce(&Counter::Sum, &counter).Run(1), 5);  // const method, raw receiver
  RepeatingCallback<int(int, int)> add = BindRepeating(&Add);
  EXPECT_EQ(BindOnce(add, 10).Run(1), 11);  // binding to a callback curries it
}

TEST(BindTest, WeakReceiverCancelsTheCallOnceInvalidated) {
  Counter counter;
  auto add = BindRepeating(&Counter::Add, counter.GetWeakPtr(), 1);
  add.Run();
  EXPECT_FALSE(add.IsCancelled());
  EXPECT_TRUE(add.MaybeValid());
  counter.InvalidateWeakPtrs();
  EXPECT_TRUE(add.IsCancelled());
  EXPECT_FALSE(add.MaybeValid());
  add.Run();  // Does nothing.
  EXPECT_EQ(counter.value(), 1);
}

TEST(BindTest, WeakReceiverOfADestroyedObjectIsNotCalled) {
  RepeatingClosure add;
  {
    Counter counter;
    add = BindRepeating(&Counter::Add, counter.GetWeakPtr(), 1);
  }
  add.Run();  // Would be a use after free if the weak pointer were not checked.
  EXPECT_TRUE(add.IsCancelled());
}

TEST(BindTest, OwnedValueLivesAsLongAsTheCallback) {
  bool deleted = false;
  struct Flagger {
    explicit Flagger(bool* d) : deleted(d) {}
    ~Flagger() { *deleted = true; }
    bool* deleted;
  };
  {
    auto cb = BindOnce([](Flagger*) {}, Owned(new Flagger(&deleted)));
    EXPECT_FALSE(deleted);
  }
  EXPECT_TRUE(deleted);
}

TEST(BindTest, RetainedRefHoldsAReferenceUntilTheCallbackIsGone) {
  int live = 0;
  OnceCallback<int()> cb;
  {
    scoped_refptr<Tracked> tracked = MakeRefCounted<Tracked>(&live);
    cb = BindOnce([](Tracked* t) { return t->id; }, RetainedRef(tracked));
  }
  EXPECT_EQ(live, 1);
  EXPECT_EQ(std::move(cb).Run(), 7);
  EXPECT_EQ(live, 0);  // Running a once-callback releases what it bound.
}

TEST(BindTest, ThenChainsResultsAndClosures) {
  auto doubled = BindOnce(&Add, 1).Then(BindOnce([](int v) { return v * 2; }));
  EXPECT_EQ(std::move(doubled).Run(4), 10);

  std::vector<int> order;
  auto chained = BindOnce([](std::vector<int>* o) { o->push_back(1); }, &order)
                     .Then(BindOnce([](std::vector<int>* o) { o->push_back(2); }, &order));
  std::move(chained).Run();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

int CountRun(int* runs) {
  return ++*runs;
}

TEST(BindTest, IgnoreResultRunsTheFunctionAndDropsItsValue) {
  int runs = 0;
  OnceClosure once = BindOnce(IgnoreResult(&CountRun), &runs);
  RepeatingClosure repeating = BindRepeating(IgnoreResult(&CountRun), &runs);
  std::move(once).Run();
  repeating.Run();
  repeating.Run();
  EXPECT_EQ(runs, 3);
}

TEST(BindTest, SplitOnceCallbackRunsTheOriginalOnlyOnce) {
  int runs = 0;
  auto [first, second] = SplitOnceCallback(BindOnce([](int* r) { ++*r; }, &runs));
  std::move(second).Run();
  std::move(first).Run();
  EXPECT_EQ(runs, 1);
}

TEST(BindTest, ScopedClosureRunnerRunsAtScopeExitUnlessReleased) {
  int runs = 0;
  { ScopedClosureRunner runner(BindOnce([](int* r) { ++*r; }, &runs)); }
  EXPECT_EQ(runs, 1);
  {
    ScopedClosureRunner runner(BindOnce([](int* r) { ++*r; }, &runs));
    OnceClosure released = runner.Release();
  }
  EXPECT_EQ(runs, 1);
}

// Code that checks for a null callback before running it treats DoNothing()
// as a callback to run, of whatever signature.
TEST(BindTest, DoNothingIsARunnableCallbackOfAnySignature) {
  OnceCallback<void(int, const std::string&)> cb = DoNothing();
  RepeatingCallback<void(double)> rcb = DoNothing();
  EXPECT_FALSE(cb.is_null());
  EXPECT_FALSE(rcb.is_null());
  std::move(cb).Run(1, "x");
  EXPECT_TRUE(cb.is_null()) << "a once-callback is spent by running it";
  rcb.Run(1.0);
  EXPECT_FALSE(rcb.is_null());
}

TEST(BindDeathTest, RunningANullCallbackStops) {
  OnceClosure null_callback;
  EXPECT_DEATH(std::move(null_callback).Run(), "null OnceCallback");
}

TEST(WeakPtrTest, ConvertsToBaseAndReportsInvalidation) {
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {
    WeakPtrFactory<Derived> factory{this};
  };
  WeakPtr<Base> base_ptr;
  {
    Derived derived;
    base_ptr = derived.factory.GetWeakPtr();
    EXPECT_EQ(base_ptr.get(), &derived);
    EXPECT_FALSE(base_ptr.WasInvalidated());
  }
  EXPECT_EQ(base_ptr.get(), nullptr);
  EXPECT_TRUE(base_ptr.WasInvalidated());
  EXPECT_FALSE(WeakPtr<Base>().WasInvalidated());  // Null was never valid.
}

TEST(RefCountedTest, ConcurrentReleasesDeleteExactlyOnce) {
  int live = 0;
  scoped_refptr<Tracked> tracked = MakeRefCounted<Tracked>(&live);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([copy = tracked] {
      for (int i = 0; i < 1000; ++i) scoped_refptr<Tracked> again = copy;
    });
  }
  tracked = nullptr;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace base
