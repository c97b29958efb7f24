// Copyright Orvo Studio authors.
#include "streamcore/tracing_controller_impl.h"

#include <stdio.h>
#include <zlib.h>

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/files/file.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/test/expect_in_child.h"
#include "base/test/task_environment.h"
#include "base/trace_event/trace_event.h"
#include "base/trace_event/trace_log.h"
#include "streamcore/test/death_test_temp_dir.h"
#include "streamcore/test/trace_test_util.h"
#include "streamcore/trace_manager.h"

namespace streamcore {
namespace {

using base::trace_event::TraceConfig;

// Starts `controller` with `config` and waits until it records.
bool StartAndWait(TracingControllerImpl& controller, const TraceConfig& config) {
  base::RunLoop started;
  if (!controller.StartTracing(config, started.QuitClosure()))
    return false;
  started.Run();
  return true;
}

// Stops `controller` into a string endpoint (optionally gzip-wrapped) and
// returns the text it received.
std::string StopIntoString(TracingControllerImpl& controller,
                           bool compressed,
                           bool privacy_filtering = false) {
  base::RunLoop stopped;
  std::string text;
  auto endpoint = TracingController::CreateStringEndpoint(base::BindOnce(
      [](std::string* text, base::OnceClosure quit, std::unique_ptr<std::string> trace) {
        *text = std::move(*trace);
        std::move(quit).Run();
      },
      &text, stopped.QuitClosure()));
  if (compressed)
    endpoint = TracingController::CreateCompressedStringEndpoint(endpoint, false);
  if (!controller.StopTracing(endpoint, "", privacy_filtering))
    return "(refused)";
  stopped.Run();
  return text;
}

class TracingControllerImplTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.Create()); }

  base::test::TaskEnvironment task_environment_;
  DeathTestTempDir temp_dir_;
};

TEST_F(TracingControllerImplTest, WhileIdleUsageIsZeroAndStopIsRefused) {
  TracingControllerImpl controller;
  EXPECT_EQ(TracingController::GetInstance(), &controller);
  std::optional<std::pair<float, size_t>> usage;
  EXPECT_TRUE(controller.GetTraceBufferUsage(base::BindOnce(
      [](std::optional<std::pair<float, size_t>>* usage, float percent, size_t count) {
        *usage = {percent, count};
      },
      &usage)));
  ASSERT_TRUE(usage);  // At once, without a round trip.
  EXPECT_EQ(usage->first, 0.0f);
  EXPECT_EQ(usage->second, 0u);
  EXPECT_FALSE(controller.StopTracing(TracingController::CreateStringEndpoint(
      base::BindOnce([](std::unique_ptr<std::string>) { ADD_FAILURE(); }))));
  EXPECT_FALSE(controller.IsTracing());
}

TEST_F(TracingControllerImplTest, CategoriesNameTheGroupsThisProcessUsed) {
  TracingControllerImpl controller;
  TRACE_EVENT0("streamcore.test.categories", "x");
  std::set<std::string> categories;
  EXPECT_TRUE(controller.GetCategories(base::BindOnce(
      [](std::set<std::string>* out, const std::set<std::string>& in) { *out = in; },
      &categories)));
  EXPECT_EQ(categories.count("streamcore.test.categories"), 1u);
}

TEST_F(TracingControllerImplTest, ASecondStartIsRefusedUnlessOnlyTheProcessesChange) {
  EXPECT_IN_CHILD({
    InitializeTracing();
    TracingControllerImpl controller;
    CHILD_EXPECT(StartAndWait(controller, TraceConfig("audio", "")));
    CHILD_EXPECT(!controller.StartTracing(TraceConfig("audio", ""), base::DoNothing()));
    CHILD_EXPECT(!controller.StartTracing(TraceConfig("ui", ""), base::DoNothing()));
    CHILD_EXPECT(StopIntoString(controller, false) != "(refused)");

    TraceConfig one("audio", "");
    one.SetIncludedProcessIds({base::GetCurrentProcId()});
    TraceConfig two = one;
    two.SetIncludedProcessIds({base::GetCurrentProcId(), 4242});
    TraceConfig other = two;
    other = TraceConfig("ui", "");
    other.SetIncludedProcessIds({base::GetCurrentProcId()});
    CHILD_EXPECT(StartAndWait(controller, one));
    TRACE_EVENT_INSTANT0("audio", "BeforeTheChange", TRACE_EVENT_SCOPE_THREAD);
    CHILD_EXPECT(!controller.StartTracing(other, base::DoNothing()));
    CHILD_EXPECT(StartAndWait(controller, two));
    CHILD_EXPECT(controller.IsTracing());
    TRACE_EVENT_INSTANT0("audio", "AfterTheChange", TRACE_EVENT_SCOPE_THREAD);
    // The recording went on through the change.
    std::optional<base::Value::Dict> trace = test::ParseTrace(StopIntoString(controller, false));
    CHILD_EXPECT(trace.has_value());
    CHILD_EXPECT(test::FindTraceEvents(*trace, "BeforeTheChange").size() == 1);
    CHILD_EXPECT(test::FindTraceEvents(*trace, "AfterTheChange").size() == 1);
    CHILD_EXPECT(!controller.IsTracing());
  });
}

TEST_F(TracingControllerImplTest, AStopWhileAnotherDrainsIsRefused) {
  EXPECT_IN_CHILD({
    InitializeTracing();
    TracingControllerImpl controller;
    CHILD_EXPECT(StartAndWait(controller, TraceConfig("audio", "")));
    TRACE_EVENT_INSTANT0("audio", "Mark", TRACE_EVENT_SCOPE_THREAD);
    base::RunLoop stopped;
    std::string first;
    CHILD_EXPECT(controller.StopTracing(TracingController::CreateStringEndpoint(base::BindOnce(
        [](std::string* text, base::OnceClosure quit, std::unique_ptr<std::string> trace) {
          *text = std::move(*trace);
          std::move(quit).Run();
        },
        &first, stopped.QuitClosure()))));
    CHILD_EXPECT(!controller.StopTracing(TracingController::CreateStringEndpoint(base::BindOnce(
        [](std::unique_ptr<std::string>) { _exit(3); }))));
    stopped.Run();
    std::optional<base::Value::Dict> trace = test::ParseTrace(first);
    CHILD_EXPECT(trace && test::FindTraceEvents(*trace, "Mark").size() == 1);
  });
}

TEST_F(TracingControllerImplTest, TheCompressedEndpointGivesAGzipOfTheJSONTrace) {
  EXPECT_IN_CHILD({
    InitializeTracing();
    TracingControllerImpl controller;
    CHILD_EXPECT(StartAndWait(controller, TraceConfig("*", "")));
    TRACE_EVENT_NESTABLE_ASYNC_BEGIN0("audio", "Chain", TRACE_ID_LOCAL(1));
    { TRACE_EVENT_WITH_FLOW0("audio", "Out", 5, TRACE_EVENT_FLAG_FLOW_OUT); }
    { TRACE_EVENT_WITH_FLOW0("audio", "In", 5, TRACE_EVENT_FLAG_FLOW_IN); }
    TRACE_EVENT_NESTABLE_ASYNC_END0("audio", "Chain", TRACE_ID_LOCAL(1));
    const std::string compressed = StopIntoString(controller, /*compressed=*/true);
    CHILD_EXPECT(compressed.substr(0, 2) == "\x1f\x8b");
    std::optional<base::Value::Dict> trace = test::ParseTrace(test::Gunzip(compressed));
    CHILD_EXPECT(trace.has_value());
    CHILD_EXPECT(test::HasAsyncSlice(*trace, "Chain"));
    CHILD_EXPECT(*test::FindTraceEvents(*trace, "In")[0]->FindString("bind_id") == "0x5");
  });
}

TEST_F(TracingControllerImplTest, FilteredRecordingsStripTheMetadataTheFilterRejects) {
  EXPECT_IN_CHILD({
    InitializeTracing();
    base::trace_event::TraceLog::GetInstance()->SetMetadataFilterPredicate(
        base::BindRepeating([](const std::string& key) { return key == "clock-domain"; }));
    TracingControllerImpl controller;
    CHILD_EXPECT(StartAndWait(controller, TraceConfig("audio", "enable-argument-filter")));
    std::optional<base::Value::Dict> trace =
        test::ParseTrace(StopIntoString(controller, false, /*privacy_filtering=*/true));
    CHILD_EXPECT(trace.has_value());
    const base::Value::Dict& metadata = *trace->FindDict("metadata");
    CHILD_EXPECT(*metadata.FindString("clock-domain") == "LINUX_CLOCK_MONOTONIC");
    CHILD_EXPECT(*metadata.FindString("command_line") == "__stripped__");
    CHILD_EXPECT(*metadata.FindString("cpu-brand") == "__stripped__");
  });
}

TEST_F(TracingControllerImplTest, FileOperationsAreTracedOnlyWhenTheirCategoryIsOn) {
  const base::FilePath path = temp_dir_.GetPath().Append("traced.bin");
  EXPECT_IN_CHILD({
    InitializeTracing();
    TracingControllerImpl controller;
    auto write_file = [&path] {
      base::File file(path, base::File::FLAG_CREATE_ALWAYS | base::File::FLAG_WRITE);
      file.Write(0, "12345", 5);
    };
    CHILD_EXPECT(StartAndWait(controller, TraceConfig("*", "")));
    write_file();
    std::optional<base::Value::Dict> off = test::ParseTrace(StopIntoString(controller, false));
    CHILD_EXPECT(off && test::FindTraceEvents(*off, "Write").empty());

    CHILD_EXPECT(StartAndWait(controller, TraceConfig("disabled-by-default-file", "")));
    write_file();
    std::optional<base::Value::Dict> on = test::ParseTrace(StopIntoString(controller, false));
    CHILD_EXPECT(on.has_value());
    CHILD_EXPECT(test::HasAsyncSlice(*on, "File"));
    CHILD_EXPECT(test::HasAsyncSlice(*on, "Write"));
    const base::Value::Dict* write = test::FindTraceEvents(*on, "Write")[0];
    // Nested in the file's own slice.
    CHILD_EXPECT(*write->FindStringByDottedPath("id2.local") ==
                 *test::FindTraceEvents(*on, "File")[0]->FindStringByDottedPath("id2.local"));
    CHILD_EXPECT(*write->FindStringByDottedPath("args.path") == path.value());
    CHILD_EXPECT(write->FindIntByDottedPath("args.size") == 5);
  });
}

}  // namespace
}  // namespace streamcore
