// Copyright Orvo Studio authors.
#include "sg2/render_thread_event_queue.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include "sg2/events/grab_event.h"
#include "sg2/events/job_event.h"
#include "sg2/events/obscure_event.h"
#include "sg2/events/sync_event.h"
#include "sg2/events/try_release_event.h"
#include "sg2/test/recorded_trace.h"

namespace sg2 {
namespace {

// Notes whether it ran and whether it was deleted.
class NotingJob : public QRunnable {
 public:
  NotingJob(bool* ran, bool* deleted) : ran_(ran), deleted_(deleted) {}
  ~NotingJob() override { *deleted_ = true; }
  void run() override { *ran_ = true; }

 private:
  bool* const ran_;
  bool* const deleted_;
};

TEST(RenderThreadEventQueueTest, EventsComeOutInTheOrderTheyWentIn) {
  RenderThreadEventQueue queue;
  EXPECT_EQ(queue.TakeEvent(/*wait=*/false), nullptr);
  queue.AddEvent(std::make_unique<ObscureEvent>(nullptr));
  queue.AddEvent(std::make_unique<SyncEvent>(nullptr, QSize(4, 3), 2.0f, false, true));
  queue.AddEvent(std::make_unique<TryReleaseEvent>(nullptr, true, false));
  std::vector<QEvent::Type> types;
  while (std::unique_ptr<WindowEvent> event = queue.TakeEvent(/*wait=*/false))
    types.push_back(event->type());
  EXPECT_EQ(types, (std::vector<QEvent::Type>{WindowEvent::kObscure, WindowEvent::kSync,
                                              WindowEvent::kTryRelease}));
  EXPECT_TRUE(queue.IsEmpty());
}

TEST(RenderThreadEventQueueTest, AWaitingConsumerGetsTheNextEvent) {
  RenderThreadEventQueue queue;
  QEvent::Type taken = QEvent::None;
  // The consumer may start waiting before or after the event is added;
  // either way it takes the event.
  std::thread consumer([&] {
    std::unique_ptr<WindowEvent> event;
    while (!event)
      event = queue.TakeEvent(/*wait=*/true);
    taken = event->type();
  });
  QImage image;
  queue.AddEvent(std::make_unique<GrabEvent>(nullptr, &image));
  consumer.join();
  EXPECT_EQ(taken, WindowEvent::kGrab);
}

TEST(RenderThreadEventQueueTest, AJobLeftInTheQueueIsDeletedWithoutRunning) {
  bool ran = false;
  bool deleted = false;
  {
    RenderThreadEventQueue queue;
    queue.AddEvent(
        std::make_unique<JobEvent>(nullptr, std::make_unique<NotingJob>(&ran, &deleted)));
  }
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(ran);
}

TEST(RenderThreadEventQueueTest, EveryEventIsTracedGoingInAndComingOut) {
  test::RecordedTrace trace;
  {
    RenderThreadEventQueue queue;
    queue.AddEvent(std::make_unique<ObscureEvent>(nullptr));
    queue.AddEvent(std::make_unique<SyncEvent>(nullptr, QSize(640, 360), 1.5f, true, false));
    queue.TakeEvent(/*wait=*/false);
  }
  trace.Stop();
  const auto added = trace.Arguments("RenderThreadEventQueue::addEvent", "B");
  const auto dequeued = trace.Arguments("dequeued event", "B");
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(*added[0]->FindStringByDottedPath("event.type"), "ObscureEvent");
  EXPECT_EQ(added[0]->FindInt("queueSize"), 0);
  EXPECT_EQ(added[1]->FindInt("queueSize"), 1);
  EXPECT_EQ(*added[1]->FindStringByDottedPath("event.type"), "SyncEvent");
  EXPECT_EQ(*added[1]->FindStringByDottedPath("event.size"), "640x360");
  EXPECT_EQ(added[1]->FindDoubleByDottedPath("event.dpr"), 1.5);
  EXPECT_EQ(added[1]->FindBoolByDottedPath("event.syncInExpose"), true);
  EXPECT_EQ(added[1]->FindBoolByDottedPath("event.forceRenderPass"), false);
  ASSERT_EQ(dequeued.size(), 1u);
  EXPECT_EQ(*dequeued[0]->FindStringByDottedPath("event.type"), "ObscureEvent");
}

}  // namespace
}  // namespace sg2
