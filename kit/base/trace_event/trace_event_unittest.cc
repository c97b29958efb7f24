// Copyright Orvo Studio authors.
#include "base/trace_event/trace_event.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Every form the code base uses compiles, and no argument is evaluated.
TEST(TraceEventTest, MacrosCompileAndNeverEvaluateTheirArguments) {
  int evaluated = 0;
  auto count = [&evaluated] { return ++evaluated; };
  const std::string text = "x";

  TRACE_EVENT0("renderer", "Renderer::render");
  TRACE_EVENT1("event", "tcp_write", "bytes", count());
  TRACE_EVENT2("event", "sendWindowSystemEvents", "queued", count(), "user", count() > 0);
  TRACE_EVENT("event", "TaskRunnerEventDispatcher::wakeUp", "hadPendingWakeUp", count());
  TRACE_EVENT("event", "bare");
  TRACE_EVENT("event", "lambda", [&](int ignored) { evaluated += ignored; });
  TRACE_EVENT_BEGIN0("renderer", "begin");
  TRACE_EVENT_END0("renderer", "begin");
  TRACE_EVENT_BEGIN1("renderer", "begin", "n", count());
  TRACE_EVENT_END1("renderer", "begin", "n", count());
  TRACE_EVENT_BEGIN("renderer", "typed", "n", count());
  TRACE_EVENT_END("renderer");
  TRACE_EVENT_INSTANT0("startup", "OrvoMain", TRACE_EVENT_SCOPE_THREAD);
  TRACE_EVENT_INSTANT1("toplevel", "KeyWindow", TRACE_EVENT_SCOPE_GLOBAL, "KeyWin", count());
  TRACE_EVENT_INSTANT2("toplevel", "Two", TRACE_EVENT_SCOPE_PROCESS, "a", count(), "b", text);
  TRACE_EVENT_INSTANT("startup", "typed", "a", count());
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN0("media", "Capture", TRACE_ID_LOCAL(&evaluated));
  TRACE_EVENT_NESTABLE_ASYNC_END0("media", "Capture", TRACE_ID_LOCAL(&evaluated));
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN1("media", "Capture", TRACE_ID_LOCAL(count()), "n", count());
  TRACE_EVENT_NESTABLE_ASYNC_END1("media", "Capture", TRACE_ID_LOCAL(count()), "n", count());
  TRACE_EVENT_WITH_FLOW0("event", "post", count(), TRACE_EVENT_FLAG_FLOW_OUT);
  TRACE_EVENT_WITH_FLOW1("event", "run", count(),
                         TRACE_EVENT_FLAG_FLOW_IN | TRACE_EVENT_FLAG_FLOW_OUT, "n", count());
  TRACE_COUNTER1("audio", "QueuedFrames", count());
  TRACE_COUNTER2("audio", "Queues", "in", count(), "out", count());
  TRACE_EVENT0(TRACE_DISABLED_BY_DEFAULT("renderer.debug"), "Detail");

  bool enabled = true;
  TRACE_EVENT_CATEGORY_GROUP_ENABLED("toplevel", &enabled);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(evaluated, 0);
  EXPECT_STREQ(TRACE_DISABLED_BY_DEFAULT("renderer"), "disabled-by-default-renderer");
}

TEST(TraceEventTest, MacrosAreSingleStatements) {
  int branch = 0;
  if (branch == 0)
    TRACE_EVENT0("event", "then");
  else
    branch = 2;
  EXPECT_EQ(branch, 0);
}

}  // namespace
