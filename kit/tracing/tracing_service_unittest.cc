// Copyright Orvo Studio authors.
#include "tracing/tracing_service.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/process/process_handle.h"
#include "base/run_loop.h"
#include "base/task/bind_post_task.h"
#include "base/task/thread_pool.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "base/trace_event/trace_event.h"
#include "tracing/data_pipe.h"
#include "tracing/data_pipe_consumer.h"
#include "tracing/data_pipe_drainer.h"
#include "tracing/data_pipe_producer.h"
#include "tracing/mojom/consumer_host.h"
#include "tracing/session_config.h"
#include "tracing/test/collecting_drainer_client.h"
#include "tracing/test/traced_processes.h"
#include "tracing/trace_event_metadata_source.h"
#include "tracing/trace_startup.h"
#include "tracing/traced_process_impl.h"

namespace tracing {
namespace {

constexpr base::ProcessId kOtherPid = 4242;

// Another traced process: records one event of its own.
class FakeTracedProcess : public mojom::TracedProcess {
 public:
  void EnableTracing(const base::trace_event::TraceConfig&, base::OnceClosure done) override {
    ++enables;
    std::move(done).Run();
  }
  void DisableTracingAndFlush(base::RepeatingCallback<void(std::string)> on_fragment,
                              base::OnceClosure done) override {
    on_fragment.Run(
        R"({"pid":4242,"tid":1,"ts":5,"ph":"i","s":"t","cat":"other","name":"elsewhere","args":{}})");
    std::move(done).Run();
  }
  int enables = 0;
  Receiver<mojom::TracedProcess> receiver{this};
};

class SessionClient : public mojom::TracingSessionClient {
 public:
  void OnTracingEnabled() override {
    enabled = true;
    if (quit)
      std::move(quit).Run();
  }
  void OnTracingDisabled(bool succeeded) override {
    disabled = succeeded;
    if (quit)
      std::move(quit).Run();
  }
  bool enabled = false;
  std::optional<bool> disabled;
  base::OnceClosure quit;
  Receiver<mojom::TracingSessionClient> receiver{this};
};

class TracingServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    base::ThreadPool::CreateSequencedTaskRunner({base::MayBlock()})
        ->PostTask(FROM_HERE, base::BindOnce(&TracingService::CreateSelfOwned,
                                             service_.BindNewPipeAndPassReceiver()));
    TracedProcessImpl::GetInstance()->SetTaskRunner(task_environment_.GetMainThreadTaskRunner());
    std::vector<mojom::ClientInfo> clients;
    Remote<mojom::TracedProcess> self;
    TracedProcessImpl::GetInstance()->OnTracedProcessRequest(self.BindNewPipeAndPassReceiver());
    clients.push_back({base::GetCurrentProcId(), self.Unbind()});
    clients.push_back({kOtherPid, other_.receiver.BindNewPipeAndPassRemote()});
    service_.Call(&mojom::TracingService::Initialize, std::move(clients));
    service_.Call(&mojom::TracingService::BindConsumerHost, host_.BindNewPipeAndPassReceiver());
  }

  void TearDown() override {
    TracedProcessImpl::GetInstance()->ResetTracedProcessReceiver();
    service_.reset();
    task_environment_.RunUntilIdle();
  }

  void StartSession(const base::trace_event::TraceConfig& trace_config) {
    base::RunLoop loop;
    client_.quit = loop.QuitClosure();
    // Closed only once the new session is asked for.
    PendingRemote<mojom::TracingSessionHost> previous = session_.Unbind();
    host_.Call(&mojom::ConsumerHost::EnableTracing, session_.BindNewPipeAndPassReceiver(),
               client_.receiver.BindNewPipeAndPassRemote(),
               GetDefaultSessionConfig(trace_config, false,
                                       SessionConfig::ClientPriority::kUserInitiated, ""));
    loop.Run();
    ASSERT_TRUE(client_.enabled);
  }

  // Reads the trace and ends the session; the parsed trace.
  base::Value::Dict ReadTrace() {
    DataPipeProducer producer;
    DataPipeConsumer consumer;
    EXPECT_TRUE(DataPipe::Create(DataPipe::kCapacity, &producer, &consumer));
    test::CollectingDrainerClient collector;
    DataPipeDrainer drainer(&collector, std::move(consumer));
    base::RunLoop loop;
    collector.quit = loop.QuitClosure();
    bool buffers_read = false;
    session_.Call(&mojom::TracingSessionHost::ReadBuffers, std::move(producer),
                  base::BindPostTaskToCurrentDefault(
                      base::BindOnce([](bool* read) { *read = true; }, &buffers_read)));
    session_.Call(&mojom::TracingSessionHost::DisableTracing);
    loop.Run();
    task_environment_.RunUntilIdle();
    EXPECT_TRUE(buffers_read);
    std::optional<base::Value::Dict> trace = base::JSONReader::ReadDict(collector.text);
    EXPECT_TRUE(trace) << collector.text;
    return trace ? std::move(*trace) : base::Value::Dict();
  }

  std::vector<base::ProcessId> TracedProcesses() { return test::GetTracedProcesses(service_); }

  static const base::Value::Dict* FindEvent(const base::Value::Dict& trace, std::string_view name) {
    for (const base::Value& event : *trace.FindList("traceEvents")) {
      if (*event.GetDict().FindString("name") == name)
        return &event.GetDict();
    }
    return nullptr;
  }

  base::test::TaskEnvironment task_environment_;
  Remote<mojom::TracingService> service_;
  Remote<mojom::ConsumerHost> host_;
  Remote<mojom::TracingSessionHost> session_;
  SessionClient client_;
  FakeTracedProcess other_;
};

TEST_F(TracingServiceTest, ARecordingOfEveryProcessIsWrittenAsOneJSONTrace) {
  const int generator = TraceEventMetadataSource::GetInstance()->AddGeneratorFunction(
      base::BindRepeating([]() -> std::optional<base::Value::Dict> {
        base::Value::Dict entries;
        entries.Set("test-key", "test-value");
        return entries;
      }));
  StartSession(base::trace_event::TraceConfig("*", ""));

  base::Thread worker("ServiceTestWorker");
  ASSERT_TRUE(worker.Start());
  {
    TRACE_EVENT_WITH_FLOW0("kit.test", "post", 9, TRACE_EVENT_FLAG_FLOW_OUT);
    TRACE_EVENT_NESTABLE_ASYNC_BEGIN0("kit.test", "job", TRACE_ID_LOCAL(9));
    worker.task_runner()->PostTask(FROM_HERE, base::BindOnce([] {
      TRACE_EVENT_WITH_FLOW0("kit.test", "run", 9, TRACE_EVENT_FLAG_FLOW_IN);
      TRACE_EVENT_NESTABLE_ASYNC_END0("kit.test", "job", TRACE_ID_LOCAL(9));
    }));
  }
  worker.Stop();
  const base::Value::Dict trace = ReadTrace();
  TraceEventMetadataSource::GetInstance()->RemoveGenerator(generator);

  ASSERT_NE(FindEvent(trace, "post"), nullptr);
  ASSERT_NE(FindEvent(trace, "run"), nullptr);
  EXPECT_EQ(*FindEvent(trace, "run")->FindString("bind_id"), "0x9");
  EXPECT_EQ(*FindEvent(trace, "job")->FindString("ph"), "b");
  ASSERT_NE(FindEvent(trace, "elsewhere"), nullptr);
  EXPECT_EQ(FindEvent(trace, "elsewhere")->FindInt("pid"), kOtherPid);
  EXPECT_EQ(*trace.FindStringByDottedPath("metadata.test-key"), "test-value");
  EXPECT_EQ(client_.disabled, true);
  EXPECT_FALSE(base::trace_event::TraceLog::GetInstance()->IsEnabled());
}

TEST_F(TracingServiceTest, ASessionKeepsWhatStartupTracingRecorded) {
  EnableStartupTracing(base::trace_event::TraceConfig("kit.test", ""));
  TRACE_EVENT_INSTANT0("kit.test", "early", TRACE_EVENT_SCOPE_THREAD);
  StartSession(base::trace_event::TraceConfig("kit.test", ""));
  TRACE_EVENT_INSTANT0("kit.test", "late", TRACE_EVENT_SCOPE_THREAD);
  const base::Value::Dict trace = ReadTrace();
  EXPECT_NE(FindEvent(trace, "early"), nullptr);
  EXPECT_NE(FindEvent(trace, "late"), nullptr);
}

TEST_F(TracingServiceTest, AConsumersNextSessionTakesOverTheRecording) {
  StartSession(base::trace_event::TraceConfig("kit.test", ""));
  TRACE_EVENT_INSTANT0("kit.test", "before", TRACE_EVENT_SCOPE_THREAD);
  client_.enabled = false;
  StartSession(base::trace_event::TraceConfig("kit.test", ""));
  TRACE_EVENT_INSTANT0("kit.test", "after", TRACE_EVENT_SCOPE_THREAD);
  const base::Value::Dict trace = ReadTrace();
  EXPECT_NE(FindEvent(trace, "before"), nullptr);
  EXPECT_NE(FindEvent(trace, "after"), nullptr);
}

TEST_F(TracingServiceTest, AProcessFilterLeavesOtherProcessesOut) {
  base::trace_event::TraceConfig config("kit.test", "");
  config.SetIncludedProcessIds({base::GetCurrentProcId()});
  StartSession(config);
  TRACE_EVENT_INSTANT0("kit.test", "here", TRACE_EVENT_SCOPE_THREAD);
  const base::Value::Dict trace = ReadTrace();
  EXPECT_NE(FindEvent(trace, "here"), nullptr);
  EXPECT_EQ(FindEvent(trace, "elsewhere"), nullptr);
  EXPECT_EQ(other_.enables, 0);
}

TEST_F(TracingServiceTest, ADisconnectedProcessLeavesTheList) {
  // In process-identifier order.
  const base::ProcessId self = base::GetCurrentProcId();
  EXPECT_EQ(TracedProcesses(), (std::vector<base::ProcessId>{std::min(self, kOtherPid),
                                                             std::max(self, kOtherPid)}));
  other_.receiver.reset();
  task_environment_.RunUntilIdle();
  EXPECT_EQ(TracedProcesses(), (std::vector<base::ProcessId>{base::GetCurrentProcId()}));
}

TEST_F(TracingServiceTest, BufferUsageIsReportedWhileRecording) {
  StartSession(base::trace_event::TraceConfig("kit.test", ""));
  TRACE_EVENT_INSTANT0("kit.test", "one", TRACE_EVENT_SCOPE_THREAD);
  base::RunLoop loop;
  std::optional<float> usage;
  session_.Call(&mojom::TracingSessionHost::RequestBufferUsage,
                base::BindPostTaskToCurrentDefault(base::BindOnce(
                    [](std::optional<float>* usage, base::OnceClosure quit, bool success,
                       float percent, bool) {
                      if (success)
                        *usage = percent;
                      std::move(quit).Run();
                    },
                    &usage, loop.QuitClosure())));
  loop.Run();
  ASSERT_TRUE(usage);
  EXPECT_GT(*usage, 0.0f);
  ReadTrace();
}

TEST_F(TracingServiceTest, ANewRecordingEndsTheOneInProgressAsFailed) {
  StartSession(base::trace_event::TraceConfig("kit.test", ""));

  Remote<mojom::ConsumerHost> second_host;
  service_.Call(&mojom::TracingService::BindConsumerHost, second_host.BindNewPipeAndPassReceiver());
  Remote<mojom::TracingSessionHost> second_session;
  SessionClient second_client;
  base::RunLoop loop;
  second_client.quit = loop.QuitClosure();
  second_host.Call(&mojom::ConsumerHost::EnableTracing, second_session.BindNewPipeAndPassReceiver(),
                   second_client.receiver.BindNewPipeAndPassRemote(),
                   GetDefaultSessionConfig(base::trace_event::TraceConfig("kit.test", ""), false,
                                           SessionConfig::ClientPriority::kUserInitiated, ""));
  loop.Run();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(second_client.enabled);
  EXPECT_EQ(client_.disabled, false);
  EXPECT_TRUE(base::trace_event::TraceLog::GetInstance()->IsEnabled());

  second_session.Call(&mojom::TracingSessionHost::DisableTracing);
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::trace_event::TraceLog::GetInstance()->IsEnabled());
}

}  // namespace
}  // namespace tracing
