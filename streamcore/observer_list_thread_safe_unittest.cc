// Copyright Orvo Studio authors.
#include "streamcore/observer_list_thread_safe.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"

namespace streamcore {
namespace {

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnValue(int value) = 0;
};

// Records what it was told and on which sequence.
class RecordingListener : public Listener {
 public:
  void OnValue(int value) override {
    values.push_back(value);
    on_own_sequence.push_back(task_runner && task_runner->RunsTasksInCurrentSequence());
  }

  scoped_refptr<base::SequencedTaskRunner> task_runner;
  std::vector<int> values;
  std::vector<bool> on_own_sequence;
};

base::RepeatingCallback<void(Listener*)> Value(int value) {
  return base::BindRepeating([](int value, Listener* listener) { listener->OnValue(value); },
                             value);
}

class ObserverListThreadSafeTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
  scoped_refptr<ObserverListThreadSafe<Listener>> list_ =
      base::MakeRefCounted<ObserverListThreadSafe<Listener>>();
};

TEST_F(ObserverListThreadSafeTest, EachObserverIsToldOnItsOwnSequenceInOrder) {
  base::Thread thread("observer");
  ASSERT_TRUE(thread.Start());
  RecordingListener here;
  here.task_runner = task_environment_.GetMainThreadTaskRunner();
  RecordingListener there;
  there.task_runner = thread.task_runner();

  list_->AddObserver(&here);
  base::WaitableEvent added;
  thread.task_runner()->PostTask(FROM_HERE, base::BindOnce(
                                                [](ObserverListThreadSafe<Listener>* list,
                                                   Listener* listener, base::WaitableEvent* added) {
                                                  list->AddObserver(listener);
                                                  added->Signal();
                                                },
                                                base::Unretained(list_.get()), &there, &added));
  added.Wait();

  for (int value : {1, 2, 3})
    list_->Notify(FROM_HERE, Value(value));
  // Nothing runs in place.
  EXPECT_TRUE(here.values.empty());
  task_environment_.RunUntilIdle();
  thread.FlushForTesting();

  EXPECT_EQ(here.values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(there.values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(here.on_own_sequence, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(there.on_own_sequence, (std::vector<bool>{true, true, true}));
  list_->RemoveObserver(&there);
  thread.Stop();
}

TEST_F(ObserverListThreadSafeTest, RemovalCancelsWhatWasPostedAndReAddingStartsAfresh) {
  RecordingListener listener;
  const auto first = list_->AddObserver(&listener);
  list_->Notify(FROM_HERE, Value(1));
  list_->RemoveObserver(&listener);
  const auto second = list_->AddObserver(&listener);
  EXPECT_NE(first, second);
  list_->Notify(FROM_HERE, Value(2));
  task_environment_.RunUntilIdle();
  // 1 was posted under the first registration.
  EXPECT_EQ(listener.values, std::vector<int>{2});

  // A stale registration removes nothing; the current one does.
  list_->RemoveObserver(&listener, first);
  EXPECT_TRUE(list_->HasObserver(&listener));
  list_->Notify(FROM_HERE, Value(3));
  list_->RemoveObserver(&listener, second);
  EXPECT_FALSE(list_->HasObserver(&listener));
  task_environment_.RunUntilIdle();
  EXPECT_EQ(listener.values, std::vector<int>{2});
  // Removing what is not there does nothing.
  list_->RemoveObserver(&listener);
}

TEST_F(ObserverListThreadSafeTest, PostedNotificationsKeepTheListAlive) {
  RecordingListener listener;
  list_->AddObserver(&listener);
  list_->Notify(FROM_HERE, Value(7));
  list_ = nullptr;
  task_environment_.RunUntilIdle();
  EXPECT_EQ(listener.values, std::vector<int>{7});
}

TEST_F(ObserverListThreadSafeTest, AnObserverOfAThreadWithoutTaskRunnerIsNeverTold) {
  RecordingListener listener;
  std::thread plain([&] { list_->AddObserver(&listener); });
  plain.join();
  EXPECT_TRUE(list_->HasObserver(&listener));
  list_->Notify(FROM_HERE, Value(1));
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(listener.values.empty());
  list_->RemoveObserver(&listener);
}

TEST_F(ObserverListThreadSafeTest, AddingAnObserverTwiceStopsTheProcess) {
  RecordingListener listener;
  list_->AddObserver(&listener);
  EXPECT_DEATH(list_->AddObserver(&listener), "observer added twice");
  list_->RemoveObserver(&listener);
}

}  // namespace
}  // namespace streamcore
