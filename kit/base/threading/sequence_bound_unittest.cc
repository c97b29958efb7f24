// Copyright Orvo Studio authors.
#include "base/threading/sequence_bound.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base {
namespace {

using internal::ScopedTestThreadPool;

// What happened to the objects under test, in order, each entry marked when
// it happened off the object's home sequence.
class Journal {
 public:
  explicit Journal(scoped_refptr<SequencedTaskRunner> home) : home_(std::move(home)) {}
  void Add(const std::string& entry) {
    const bool on_home = home_->RunsTasksInCurrentSequence();
    std::lock_guard<std::mutex> lock(lock_);
    entries_.push_back(on_home ? entry : entry + " (off sequence)");
  }
  std::vector<std::string> entries() {
    std::lock_guard<std::mutex> lock(lock_);
    return entries_;
  }

 private:
  const scoped_refptr<SequencedTaskRunner> home_;
  std::mutex lock_;
  std::vector<std::string> entries_;
};

class Widget {
 public:
  Widget(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {
    journal_->Add("construct " + name_);
  }
  ~Widget() { journal_->Add("destroy " + name_); }

  void SetValue(int value) {
    value_ = value;
    journal_->Add("set " + std::to_string(value));
  }
  int GetValue() const {
    journal_->Add("get");
    return value_;
  }
  std::string Describe(const std::string& prefix, std::unique_ptr<int> number) {
    journal_->Add("describe");
    return prefix + std::to_string(*number);
  }
  void Ping() { journal_->Add("ping"); }

 private:
  Journal* const journal_;
  const std::string name_;
  int value_ = 0;
};

class SequenceBoundTest : public testing::Test {
 protected:
  // Runs `body` as a task of `origin_`, which replies come back to, and
  // waits until `done_` is signalled and the pool is idle.
  void RunOnOriginAndWait(OnceClosure body) {
    origin_->PostTask(FROM_HERE, std::move(body));
    done_.Wait();
    pool_.get()->FlushForTesting();
  }

  ScopedTestThreadPool pool_{"SeqBound", 2};
  scoped_refptr<SequencedTaskRunner> home_ = ThreadPool::CreateSequencedTaskRunner({});
  scoped_refptr<SequencedTaskRunner> origin_ = ThreadPool::CreateSequencedTaskRunner({});
  Journal journal_{home_};
  WaitableEvent done_;
};

TEST_F(SequenceBoundTest, ConstructsCallsAndDestroysOnItsSequenceInCallOrder) {
  int reply_value = 0;
  bool reply_on_origin = false;
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Widget> widget(home_, &journal_, "w");
    EXPECT_FALSE(widget.is_null());
    widget.AsyncCall(&Widget::SetValue).WithArgs(7);
    widget.AsyncCall(&Widget::GetValue).Then(BindOnce([&](int value) {
      reply_value = value;
      reply_on_origin = origin_->RunsTasksInCurrentSequence();
      done_.Signal();
    }));
    widget.AsyncCall(&Widget::Ping);
  }));  // `widget` goes out of scope at the end of the task: destruction posted.

  EXPECT_EQ(journal_.entries(),
            (std::vector<std::string>{"construct w", "set 7", "get", "ping", "destroy w"}));
  EXPECT_EQ(reply_value, 7);
  EXPECT_TRUE(reply_on_origin);
}

TEST_F(SequenceBoundTest, MovesArgumentsIntoTheCallAndTheResultIntoTheReply) {
  std::string described;
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Widget> widget(home_, &journal_, "w");
    widget.AsyncCall(&Widget::Describe)
        .WithArgs(std::string("n="), std::make_unique<int>(3))
        .Then(BindOnce([&](std::string text) {
          described = std::move(text);
          done_.Signal();
        }));
  }));
  EXPECT_EQ(described, "n=3");
}

TEST_F(SequenceBoundTest, AVoidCallCanReplyToo) {
  bool replied = false;
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Widget> widget(home_, &journal_, "w");
    widget.AsyncCall(&Widget::SetValue).WithArgs(1).Then(BindOnce([&] {
      replied = origin_->RunsTasksInCurrentSequence();
      done_.Signal();
    }));
  }));
  EXPECT_TRUE(replied);
}

TEST_F(SequenceBoundTest, TakesOverAnObjectMadeElsewhere) {
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<std::unique_ptr<Widget>> widget(home_, std::make_unique<Widget>(&journal_, "u"));
    widget.AsyncCall(&Widget::Ping);
    widget.Reset();
    EXPECT_TRUE(widget.is_null());
    done_.Signal();
  }));
  EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"construct u (off sequence)", "ping",
                                                          "destroy u"}));
}

class OtherBase {
 public:
  int padding = 0;
};

class PingBase {
 public:
  void PingBaseMethod() { journal->Add("base ping"); }
  Journal* journal = nullptr;
};

// PingBase is not the first base, so converting a pointer moves it.
class Derived : public OtherBase, public PingBase {
 public:
  explicit Derived(Journal* j) { journal = j; journal->Add("construct derived"); }
  ~Derived() { journal->Add("destroy derived"); }
};

TEST_F(SequenceBoundTest, AHandleToADerivedObjectConvertsToItsBaseAndStillDestroysTheDerived) {
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Derived> derived(home_, &journal_);
    SequenceBound<PingBase> base = std::move(derived);
    EXPECT_TRUE(derived.is_null());
    base.AsyncCall(&PingBase::PingBaseMethod);
    done_.Signal();
  }));
  EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"construct derived", "base ping",
                                                          "destroy derived"}));
}

TEST_F(SequenceBoundTest, PostsTasksWithTheObjectAndRunsACallbackAfterDestruction) {
  int seen_by_pointer = 0;
  int seen_by_reference = 0;
  bool callback_on_home = false;
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Widget> widget(home_, &journal_, "w");
    widget.AsyncCall(&Widget::SetValue).WithArgs(5);
    widget.PostTaskWithThisObject(
        BindOnce([&](Widget* w) { seen_by_pointer = w->GetValue(); }));
    widget.PostTaskWithThisObject(
        BindOnce([&](const Widget& w) { seen_by_reference = w.GetValue(); }));
    widget.ResetWithCallbackAfterDestruction(BindOnce([&] {
      journal_.Add("after destruction");
      callback_on_home = home_->RunsTasksInCurrentSequence();
      done_.Signal();
    }));
    EXPECT_TRUE(widget.is_null());
  }));
  EXPECT_EQ(seen_by_pointer, 5);
  EXPECT_EQ(seen_by_reference, 5);
  EXPECT_TRUE(callback_on_home);
  EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"construct w", "set 5", "get", "get",
                                                          "destroy w", "after destruction"}));
}

TEST_F(SequenceBoundTest, MoveAssignmentDestroysTheObjectItReplaces) {
  RunOnOriginAndWait(BindOnce([&] {
    SequenceBound<Widget> first(home_, &journal_, "first");
    SequenceBound<Widget> second(home_, &journal_, "second");
    first = std::move(second);
    first.AsyncCall(&Widget::Ping);
    first.Reset();
    done_.Signal();
  }));
  EXPECT_EQ(journal_.entries(), (std::vector<std::string>{"construct first", "construct second",
                                                          "destroy first", "ping",
                                                          "destroy second"}));
}

TEST_F(SequenceBoundTest, MisuseStopsTheProcess) {
  SequenceBound<Widget> empty;
  EXPECT_DEATH(empty.AsyncCall(&Widget::Ping), "null SequenceBound");
  // A method with parameters called without its arguments.
  EXPECT_DEATH(
      {
        SequenceBound<Widget> widget(home_, &journal_, "w");
        widget.AsyncCall(&Widget::SetValue);
      },
      "needs WithArgs");
}

}  // namespace
}  // namespace base
