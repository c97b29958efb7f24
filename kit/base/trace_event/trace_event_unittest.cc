// Copyright Orvo Studio authors.
#include "base/trace_event/trace_event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/memory/weak_ptr.h"
#include "base/process/process_handle.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "base/trace_event/trace_config.h"
#include "base/trace_event/trace_log.h"

namespace base::trace_event {
namespace {

// Takes what the log recorded and parses it as one JSON trace.
Value::List FlushEvents() {
  std::string json = "[";
  bool first = true;
  TraceLog::GetInstance()->Flush(BindRepeating(
      [](std::string* json, bool* first, std::string fragment, bool) {
        if (fragment.empty())
          return;
        if (!*first)
          json->push_back(',');
        *first = false;
        json->append(fragment);
      },
      &json, &first));
  json += "]";
  std::optional<Value> parsed = JSONReader::Read(json);
  EXPECT_TRUE(parsed && parsed->is_list()) << json;
  return parsed && parsed->is_list() ? std::move(*parsed).TakeList() : Value::List();
}

std::vector<const Value::Dict*> EventsNamed(const Value::List& events, const std::string& name) {
  std::vector<const Value::Dict*> found;
  for (const Value& event : events) {
    const std::string* event_name = event.GetDict().FindString("name");
    if (event_name && *event_name == name)
      found.push_back(&event.GetDict());
  }
  return found;
}

class TraceEventTest : public testing::Test {
 protected:
  void TearDown() override {
    TraceLog::GetInstance()->SetDisabled();
    FlushEvents();
  }
};

TEST(TraceConfigTest, CategoryFiltersSelectTheirCategories) {
  const struct {
    const char* filter;
    const char* category_group;
    bool enabled;
  } kCases[] = {
      {"", "audio", true},
      {"", "disabled-by-default-skia", false},
      {"*", "ui", true},
      {"*", "disabled-by-default-skia", false},
      {"*,disabled-by-default-skia", "disabled-by-default-skia", true},
      {"*,disabled-by-default-skia", "disabled-by-default-skia.gpu", false},
      {"disabled-by-default-skia*", "disabled-by-default-skia.gpu", true},
      {"audio,ui", "audio", true},
      {"audio,ui", "event", false},
      {"audio", "event,audio", true},
      {"aud?o", "audio", true},
      {"-ui", "ui", false},
      {"-ui", "audio", true},
      {"*,-ui", "ui", false},
      {"toplevel", "toplevel.flow", false},
      {" audio , ui ", "ui", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + c.category_group);
    EXPECT_EQ(TraceConfig(c.filter, "").IsCategoryGroupEnabled(c.category_group), c.enabled);
  }
}

TEST(TraceConfigTest, OptionsAndProcessFilterShowInTheText) {
  TraceConfig config("audio,disabled-by-default-skia,-ui", "record-continuously,enable-argument-filter");
  EXPECT_EQ(config.record_mode(), TraceConfig::RecordMode::kRecordContinuously);
  EXPECT_TRUE(config.IsArgumentFilterEnabled());
  EXPECT_EQ(config.ToCategoryFilterString(), "audio,disabled-by-default-skia,-ui");
  EXPECT_TRUE(config.IsProcessIncluded(12));

  TraceConfig filtered = config;
  filtered.SetIncludedProcessIds({7});
  EXPECT_FALSE(filtered.IsProcessIncluded(12));
  EXPECT_NE(filtered.ToString(), config.ToString());
  filtered.SetIncludedProcessIds({});
  EXPECT_EQ(filtered, config);
  EXPECT_EQ(TraceConfig("", "").record_mode(), TraceConfig::RecordMode::kRecordUntilFull);
}

TEST_F(TraceEventTest, DisabledCategoriesEvaluateNoArgument) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  int evaluated = 0;
  auto count = [&evaluated] { return ++evaluated; };

  TRACE_EVENT1("ui", "off", "n", count());
  TRACE_EVENT_INSTANT1("ui", "off", TRACE_EVENT_SCOPE_THREAD, "n", count());
  TRACE_COUNTER1("ui", "off", count());
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN1("ui", "off", TRACE_ID_LOCAL(count()), "n", count());
  TRACE_EVENT_WITH_FLOW1("ui", "off", count(), TRACE_EVENT_FLAG_FLOW_OUT, "n", count());
  TRACE_EVENT1(TRACE_DISABLED_BY_DEFAULT("audio"), "off", "n", count());
  EXPECT_EQ(evaluated, 0);

  TRACE_EVENT1("audio", "on", "n", count());
  EXPECT_EQ(evaluated, 1);
  bool enabled = false;
  TRACE_EVENT_CATEGORY_GROUP_ENABLED("audio", &enabled);
  EXPECT_TRUE(enabled);
  TRACE_EVENT_CATEGORY_GROUP_ENABLED("ui", &enabled);
  EXPECT_FALSE(enabled);
}

TEST_F(TraceEventTest, EnablingWhileRecordingSwitchesCategoriesAndKeepsTheEvents) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  TRACE_EVENT_INSTANT0("audio", "kept", TRACE_EVENT_SCOPE_THREAD);
  TraceLog::GetInstance()->SetEnabled(TraceConfig("ui", ""));
  TRACE_EVENT_INSTANT0("audio", "off now", TRACE_EVENT_SCOPE_THREAD);
  TRACE_EVENT_INSTANT0("ui", "on now", TRACE_EVENT_SCOPE_THREAD);
  const Value::List events = FlushEvents();
  EXPECT_EQ(EventsNamed(events, "kept").size(), 1u);
  EXPECT_TRUE(EventsNamed(events, "off now").empty());
  EXPECT_EQ(EventsNamed(events, "on now").size(), 1u);
}

TEST_F(TraceEventTest, ASliceEndsEvenWhenItsCategoryIsSwitchedOffMeanwhile) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  {
    TRACE_EVENT0("audio", "Mix");
    TraceLog::GetInstance()->SetEnabled(TraceConfig("ui", ""));
  }
  const Value::List events = FlushEvents();
  auto mix = EventsNamed(events, "Mix");
  ASSERT_EQ(mix.size(), 2u);
  EXPECT_EQ(*mix[1]->FindString("ph"), "E");
}

TEST_F(TraceEventTest, NothingIsRecordedWhileTheLogIsDisabled) {
  TRACE_EVENT0("audio", "before");
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  TraceLog::GetInstance()->SetDisabled();
  TRACE_EVENT0("audio", "after");
  EXPECT_TRUE(EventsNamed(FlushEvents(), "before").empty());
}

TEST_F(TraceEventTest, EveryKindOfEventIsWrittenAsJSON) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("*", ""));
  const std::string text = "quote\" and \\";
  Value::Dict info;
  info.Set("timerId", 3);
  {
    TRACE_EVENT2("event", "slice", "count", 7, "text", text);
    TRACE_EVENT_INSTANT1("startup", "instant", TRACE_EVENT_SCOPE_GLOBAL, "ratio", 0.5);
    TRACE_EVENT_NESTABLE_ASYNC_BEGIN1("media", "async", TRACE_ID_LOCAL(0x2a), "info", info);
    TRACE_EVENT_NESTABLE_ASYNC_END0("media", "async", TRACE_ID_LOCAL(0x2a));
    TRACE_EVENT_NESTABLE_ASYNC_BEGIN0("media", "global", TRACE_ID_GLOBAL(5));
    TRACE_COUNTER2("audio", "queues", "in", 1u, "out", -2);
    TRACE_EVENT("event", "typed", "flag", true);
    TRACE_EVENT_BEGIN1("event", "explicit", "big", int64_t{1} << 40);
    TRACE_EVENT_END0("event", "explicit");
  }
  const Value::List events = FlushEvents();

  auto slice = EventsNamed(events, "slice");
  ASSERT_EQ(slice.size(), 2u);
  EXPECT_EQ(*slice[0]->FindString("ph"), "B");
  EXPECT_EQ(*slice[1]->FindString("ph"), "E");
  EXPECT_EQ(*slice[0]->FindString("cat"), "event");
  EXPECT_EQ(slice[0]->FindIntByDottedPath("args.count"), 7);
  EXPECT_EQ(*slice[0]->FindStringByDottedPath("args.text"), text);
  EXPECT_EQ(slice[0]->FindInt("pid"), static_cast<int>(GetCurrentProcId()));
  EXPECT_EQ(slice[0]->FindInt("tid"), static_cast<int>(PlatformThread::CurrentId()));
  EXPECT_LE(*slice[0]->FindDouble("ts"), *slice[1]->FindDouble("ts"));

  auto instant = EventsNamed(events, "instant");
  ASSERT_EQ(instant.size(), 1u);
  EXPECT_EQ(*instant[0]->FindString("ph"), "i");
  EXPECT_EQ(*instant[0]->FindString("s"), "g");
  EXPECT_EQ(instant[0]->FindDoubleByDottedPath("args.ratio"), 0.5);

  auto async = EventsNamed(events, "async");
  ASSERT_EQ(async.size(), 2u);
  EXPECT_EQ(*async[0]->FindString("ph"), "b");
  EXPECT_EQ(*async[1]->FindString("ph"), "e");
  EXPECT_EQ(*async[0]->FindStringByDottedPath("id2.local"), "0x2a");
  EXPECT_EQ(async[0]->FindIntByDottedPath("args.info.timerId"), 3);
  EXPECT_EQ(*EventsNamed(events, "global")[0]->FindStringByDottedPath("id2.global"), "0x5");

  auto counter = EventsNamed(events, "queues");
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_EQ(*counter[0]->FindString("ph"), "C");
  EXPECT_EQ(counter[0]->FindIntByDottedPath("args.in"), 1);
  EXPECT_EQ(counter[0]->FindIntByDottedPath("args.out"), -2);

  EXPECT_EQ(EventsNamed(events, "typed")[0]->FindBoolByDottedPath("args.flag"), true);
  EXPECT_EQ(EventsNamed(events, "explicit")[0]->FindDoubleByDottedPath("args.big"),
            static_cast<double>(int64_t{1} << 40));
}

TEST_F(TraceEventTest, FlowsJoinSlicesOnTwoThreads) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("toplevel", ""));
  Thread worker("TraceWorker");
  ASSERT_TRUE(worker.Start());
  {
    TRACE_EVENT_WITH_FLOW0("toplevel", "post", 77, TRACE_EVENT_FLAG_FLOW_OUT);
    worker.task_runner()->PostTask(FROM_HERE, BindOnce([] {
      TRACE_EVENT_WITH_FLOW1("toplevel", "run", 77, TRACE_EVENT_FLAG_FLOW_IN, "on", "worker");
    }));
  }
  worker.Stop();
  const Value::List events = FlushEvents();

  const Value::Dict* post = EventsNamed(events, "post")[0];
  const Value::Dict* run = EventsNamed(events, "run")[0];
  EXPECT_EQ(*post->FindString("bind_id"), "0x4d");
  EXPECT_EQ(*run->FindString("bind_id"), "0x4d");
  EXPECT_EQ(post->FindBool("flow_out"), true);
  EXPECT_EQ(run->FindBool("flow_in"), true);
  EXPECT_NE(post->FindInt("tid"), run->FindInt("tid"));

  // The worker's thread carries its name.
  bool named = false;
  for (const Value::Dict* meta : EventsNamed(events, "thread_name")) {
    if (meta->FindInt("tid") == run->FindInt("tid"))
      named = *meta->FindStringByDottedPath("args.name") == "TraceWorker";
  }
  EXPECT_TRUE(named);
}

TEST_F(TraceEventTest, ArgumentFilterStripsArgumentsItDoesNotAllow) {
  TraceLog::GetInstance()->SetArgumentFilterPredicate(BindRepeating(
      [](std::string_view, std::string_view name) { return name == "kept"; }));
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", "enable-argument-filter"));
  TRACE_EVENT_INSTANT1("audio", "kept", TRACE_EVENT_SCOPE_THREAD, "path", "/home/a");
  TRACE_EVENT_INSTANT1("audio", "dropped", TRACE_EVENT_SCOPE_THREAD, "path", "/home/a");
  const Value::List events = FlushEvents();
  TraceLog::GetInstance()->SetArgumentFilterPredicate({});

  EXPECT_EQ(*EventsNamed(events, "kept")[0]->FindStringByDottedPath("args.path"), "/home/a");
  EXPECT_EQ(*EventsNamed(events, "dropped")[0]->FindString("args"), "__stripped__");
}

TEST_F(TraceEventTest, ContinuousRecordingKeepsTheNewestEventsWhenFull) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", "record-continuously"));
  for (size_t i = 0; i < TraceLog::kBufferCapacity; ++i)
    TRACE_EVENT_INSTANT0("audio", "old", TRACE_EVENT_SCOPE_THREAD);
  EXPECT_FLOAT_EQ(TraceLog::GetInstance()->GetBufferPercentFull(), 1.0f);
  EXPECT_FALSE(TraceLog::GetInstance()->HasDataLoss());
  TRACE_EVENT_INSTANT0("audio", "new", TRACE_EVENT_SCOPE_THREAD);
  EXPECT_TRUE(TraceLog::GetInstance()->HasDataLoss());
  EXPECT_EQ(EventsNamed(FlushEvents(), "new").size(), 1u);
}

TEST_F(TraceEventTest, RecordingUntilFullDropsNewEvents) {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  for (size_t i = 0; i < TraceLog::kBufferCapacity; ++i)
    TRACE_EVENT_INSTANT0("audio", "old", TRACE_EVENT_SCOPE_THREAD);
  TRACE_EVENT_INSTANT0("audio", "new", TRACE_EVENT_SCOPE_THREAD);
  EXPECT_TRUE(TraceLog::GetInstance()->HasDataLoss());
  EXPECT_TRUE(EventsNamed(FlushEvents(), "new").empty());
}

class RecordingObserver : public TraceLog::AsyncEnabledStateObserver {
 public:
  void OnTraceLogEnabled() override { Record(true); }
  void OnTraceLogDisabled() override { Record(false); }
  void Record(bool enabled) {
    states.push_back(enabled);
    on_thread = PlatformThread::CurrentRef();
  }
  std::vector<bool> states;
  PlatformThreadRef on_thread;
  WeakPtrFactory<RecordingObserver> weak_factory{this};
};

TEST_F(TraceEventTest, AsyncObserversAreToldOnTheirOwnSequence) {
  test::TaskEnvironment task_environment;
  RecordingObserver observer;
  TraceLog::GetInstance()->AddAsyncEnabledStateObserver(observer.weak_factory.GetWeakPtr());

  // Switched from another thread: the observer still hears on this one.
  Thread other("Switcher");
  ASSERT_TRUE(other.Start());
  other.task_runner()->PostTask(FROM_HERE, BindOnce([] {
    TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
    TraceLog::GetInstance()->SetDisabled();
  }));
  other.Stop();
  EXPECT_TRUE(observer.states.empty());
  RunLoop().RunUntilIdle();
  EXPECT_EQ(observer.states, (std::vector<bool>{true, false}));
  EXPECT_EQ(observer.on_thread, PlatformThread::CurrentRef());

  // A removed observer, and one that is gone, hear nothing more.
  TraceLog::GetInstance()->RemoveAsyncEnabledStateObserver(&observer);
  EXPECT_FALSE(TraceLog::GetInstance()->HasAsyncEnabledStateObserver(&observer));
  auto gone = std::make_unique<RecordingObserver>();
  TraceLog::GetInstance()->AddAsyncEnabledStateObserver(gone->weak_factory.GetWeakPtr());
  TraceLog::GetInstance()->SetEnabled(TraceConfig("audio", ""));
  gone.reset();
  RunLoop().RunUntilIdle();
  EXPECT_EQ(observer.states.size(), 2u);
}

TEST_F(TraceEventTest, MacrosAreSingleStatements) {
  int branch = 0;
  if (branch == 0)
    TRACE_EVENT0("event", "then");
  else
    branch = 2;
  if (branch == 0)
    TRACE_EVENT_INSTANT0("event", "then", TRACE_EVENT_SCOPE_THREAD);
  else
    branch = 3;
  EXPECT_EQ(branch, 0);
}

TEST_F(TraceEventTest, KnownCategoriesIncludeEveryUsedGroup) {
  TRACE_EVENT0("kit.test.known", "x");
  EXPECT_EQ(TraceLog::GetInstance()->GetKnownCategoryGroups().count("kit.test.known"), 1u);
}

}  // namespace
}  // namespace base::trace_event
