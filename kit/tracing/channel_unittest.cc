// Copyright Orvo Studio authors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "tracing/receiver.h"
#include "tracing/remote.h"

namespace tracing {
namespace {

class Echo {
 public:
  virtual ~Echo() = default;
  virtual void Say(std::string text, base::OnceCallback<void(base::PlatformThreadRef)> on_thread) = 0;
};

class EchoImpl : public Echo {
 public:
  void Say(std::string text, base::OnceCallback<void(base::PlatformThreadRef)> on_thread) override {
    heard.push_back(std::move(text));
    std::move(on_thread).Run(base::PlatformThread::CurrentRef());
  }
  std::vector<std::string> heard;
};

class ChannelTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
};

TEST_F(ChannelTest, CallsMadeBeforeBindingArriveInOrderOnTheReceiversSequence) {
  Remote<Echo> remote;
  PendingReceiver<Echo> pending = remote.BindNewPipeAndPassReceiver();
  std::vector<base::PlatformThreadRef> threads;
  auto record = [&threads](base::PlatformThreadRef ref) { threads.push_back(ref); };
  remote.Call(&Echo::Say, std::string("one"), base::BindOnce(record));
  remote.Call(&Echo::Say, std::string("two"), base::BindOnce(record));

  EchoImpl impl;
  base::Thread other("EchoThread");
  ASSERT_TRUE(other.Start());
  Receiver<Echo>* receiver = nullptr;
  other.task_runner()->PostTask(FROM_HERE, base::BindOnce(
                                               [](Receiver<Echo>** receiver, EchoImpl* impl,
                                                  PendingReceiver<Echo> pending) {
                                                 *receiver = new Receiver<Echo>(impl);
                                                 (*receiver)->Bind(std::move(pending));
                                               },
                                               &receiver, &impl, std::move(pending)));
  other.FlushForTesting();
  other.FlushForTesting();
  other.task_runner()->PostTask(FROM_HERE, base::BindOnce([](Receiver<Echo>* r) { delete r; },
                                                          base::Unretained(receiver)));
  other.Stop();

  EXPECT_EQ(impl.heard, (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], base::PlatformThread::CurrentRef());
}

TEST_F(ChannelTest, ClosingOneEndTellsTheOtherAndDropsLaterCalls) {
  EchoImpl impl;
  auto receiver = std::make_unique<Receiver<Echo>>(&impl);
  Remote<Echo> remote(receiver->BindNewPipeAndPassRemote());
  bool remote_told = false;
  remote.set_disconnect_handler(base::BindOnce([](bool* told) { *told = true; }, &remote_told));

  receiver.reset();
  EXPECT_FALSE(remote.is_connected());
  remote.Call(&Echo::Say, std::string("late"), base::BindOnce([](base::PlatformThreadRef) {}));
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(remote_told);
  EXPECT_TRUE(impl.heard.empty());

  Receiver<Echo> other(&impl);
  bool receiver_told = false;
  Remote<Echo> going(other.BindNewPipeAndPassRemote());
  other.set_disconnect_handler(base::BindOnce([](bool* told) { *told = true; }, &receiver_told));
  going.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(receiver_told);
}

// An owner that closed a channel and bound a new one in its place (as the
// tracing controller does between recordings) must not hear that its old
// channel went away: that news would be taken for the new one's.
TEST_F(ChannelTest, AnEndResetBeforeItsDisconnectHandlerRunsIsNotTold) {
  EchoImpl impl;
  struct Case {
    const char* name;
    bool close_receiver_side;
  };
  for (const Case& c : {Case{"remote reset after its receiver closed", true},
                        Case{"receiver reset after its remote closed", false}}) {
    SCOPED_TRACE(c.name);
    auto receiver = std::make_unique<Receiver<Echo>>(&impl);
    auto remote = std::make_unique<Remote<Echo>>(receiver->BindNewPipeAndPassRemote());
    int old_told = 0;
    auto tell_old = base::BindOnce([](int* told) { ++*told; }, &old_told);
    if (c.close_receiver_side) {
      remote->set_disconnect_handler(std::move(tell_old));
      receiver.reset();  // Posts the remote's handler...
      remote->reset();   // ...which must not run now that the remote moved on.
    } else {
      receiver->set_disconnect_handler(std::move(tell_old));
      remote.reset();
      receiver->reset();
    }
    base::RunLoop().RunUntilIdle();
    EXPECT_EQ(old_told, 0);
  }

  // The same end rebound to a fresh channel still hears about that one.
  Receiver<Echo> receiver(&impl);
  Remote<Echo> first(receiver.BindNewPipeAndPassRemote());
  int told = 0;
  receiver.set_disconnect_handler(base::BindOnce([](int* told) { ++*told; }, &told));
  first.reset();
  Remote<Echo> second(receiver.BindNewPipeAndPassRemote());
  receiver.set_disconnect_handler(base::BindOnce([](int* told) { ++*told; }, &told));
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(told, 0);
  second.reset();
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(told, 1);
}

TEST_F(ChannelTest, AnUnboundPendingEndDisconnectsWhenDropped) {
  Remote<Echo> remote;
  bool told = false;
  { PendingReceiver<Echo> dropped = remote.BindNewPipeAndPassReceiver(); }
  EXPECT_FALSE(remote.is_connected());
  EchoImpl impl;
  Receiver<Echo> receiver(&impl);
  {
    PendingRemote<Echo> dropped = receiver.BindNewPipeAndPassRemote();
    receiver.set_disconnect_handler(base::BindOnce([](bool* told) { *told = true; }, &told));
  }
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace tracing
