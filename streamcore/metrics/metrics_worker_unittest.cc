// Copyright Orvo Studio authors.
#include "streamcore/metrics/metrics_worker.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/json/json_reader.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "streamcore/api_service.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/metrics/memory_batcher_delegate.h"
#include "streamcore/metrics/metrics_service.h"
#include "streamcore/metrics/orvo_ingest_delegate.h"
#include "streamcore/test/fake_http_server.h"

namespace streamcore {
namespace {

// Records every batch handed to it and answers when the test says so.
class RecordingIngester : public MetricsIngestDelegate {
 public:
  struct Shared {
    std::vector<genapi::MetricsEventList> batches;
    base::OnceCallback<void(bool)> pending_done;
    bool ready = true;
  };
  explicit RecordingIngester(Shared* shared) : shared_(shared) {}

  void IngestMetrics(const genapi::MetricsEventList& list, base::OnceCallback<void(bool)> done) override {
    shared_->batches.push_back(list);
    shared_->pending_done = std::move(done);
  }
  bool IsReady() const override { return shared_->ready; }

 private:
  Shared* const shared_;
};

genapi::MetricsEvent Event(const std::string& name) {
  genapi::MetricsEvent event;
  event.event = name;
  return event;
}

genapi::User User(const std::string& id) {
  genapi::User user;
  user.id = id;
  return user;
}

std::vector<std::string> Names(const genapi::MetricsEventList& list) {
  std::vector<std::string> names;
  for (const auto& event : list.events)
    names.push_back(event.event);
  return names;
}

std::vector<std::string> Numbered(int first, int count) {
  std::vector<std::string> names;
  for (int i = first; i < first + count; ++i)
    names.push_back("e" + std::to_string(i));
  return names;
}

class MetricsWorkerTest : public testing::Test {
 protected:
  MetricsWorkerTest()
      : worker_(25,
                std::make_unique<MemoryBatcherDelegate>("prefs", "session"),
                std::make_unique<RecordingIngester>(&ingest_)) {}

  void AddNumbered(int first, int count) {
    for (const std::string& name : Numbered(first, count))
      worker_.AddEvent(Event(name), /*send_now=*/false, /*drain=*/false);
  }
  void Answer(bool success) {
    ASSERT_TRUE(ingest_.pending_done);
    std::move(ingest_.pending_done).Run(success);
  }

  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  RecordingIngester::Shared ingest_;
  MetricsWorker worker_;
};

TEST_F(MetricsWorkerTest, ADrainSendsFullBatchesInArrivalOrderUntilNothingRemains) {
  worker_.OnUserDataUpdated(User("u1"));
  ingest_.batches.clear();  // The login event's own batch is not asked for.
  AddNumbered(0, 59);
  worker_.Send(/*drain=*/true, /*heartbeat=*/false);
  Answer(true);
  Answer(true);
  Answer(true);

  ASSERT_EQ(ingest_.batches.size(), 3u);
  std::vector<std::string> first = {"login"};
  for (const std::string& name : Numbered(0, 24))
    first.push_back(name);
  EXPECT_EQ(Names(ingest_.batches[0]), first);
  EXPECT_EQ(Names(ingest_.batches[1]), Numbered(24, 25));
  EXPECT_EQ(Names(ingest_.batches[2]), Numbered(49, 10));
  EXPECT_EQ(ingest_.batches[2].user_id, "u1");
  EXPECT_EQ(ingest_.batches[2].prefs_id, "prefs");
  EXPECT_EQ(ingest_.batches[2].session_id, "session");
  EXPECT_FALSE(ingest_.pending_done);
}

TEST_F(MetricsWorkerTest, AFailedBatchGoesFirstNextTimeToppedUpToTheBatchSize) {
  worker_.OnUserDataUpdated(User("u1"));
  AddNumbered(0, 9);
  worker_.Send(/*drain=*/true, /*heartbeat=*/false);
  Answer(false);
  ASSERT_EQ(ingest_.batches.size(), 1u);
  EXPECT_EQ(ingest_.batches[0].events.size(), 10u);

  AddNumbered(100, 30);
  worker_.Send(/*drain=*/false, /*heartbeat=*/false);
  ASSERT_EQ(ingest_.batches.size(), 2u);
  std::vector<std::string> expected = Names(ingest_.batches[0]);
  for (const std::string& name : Numbered(100, 15))
    expected.push_back(name);
  EXPECT_EQ(Names(ingest_.batches[1]), expected);

  // A failed full batch is sent again unchanged.
  Answer(false);
  worker_.Send(/*drain=*/false, /*heartbeat=*/false);
  ASSERT_EQ(ingest_.batches.size(), 3u);
  EXPECT_EQ(ingest_.batches[2], ingest_.batches[1]);
}

TEST_F(MetricsWorkerTest, WithoutASignedInUserNothingIsSentAndEventsWait) {
  AddNumbered(0, 3);
  worker_.Send(/*drain=*/true, /*heartbeat=*/false);
  EXPECT_TRUE(ingest_.batches.empty());

  // The batch carries the user current when it is formed.
  worker_.OnUserDataUpdated(User("late"));
  worker_.Send(/*drain=*/false, /*heartbeat=*/false);
  ASSERT_EQ(ingest_.batches.size(), 1u);
  EXPECT_EQ(ingest_.batches[0].user_id, "late");
  EXPECT_EQ(Names(ingest_.batches[0]), (std::vector<std::string>{"e0", "e1", "e2", "login"}));
}

TEST_F(MetricsWorkerTest, ALogoutIsSentWhileTheBatcherStillKnowsTheUser) {
  worker_.OnUserDataUpdated(User("u1"));
  worker_.OnUserDataUpdated(std::nullopt);
  ASSERT_EQ(ingest_.batches.size(), 1u);
  EXPECT_EQ(ingest_.batches[0].user_id, "u1");
  EXPECT_EQ(Names(ingest_.batches[0]), (std::vector<std::string>{"login", "logout"}));
}

TEST_F(MetricsWorkerTest, EventsAreStampedWhenAddedAndAHeartbeatFollowsSilence) {
  worker_.OnUserDataUpdated(User("u1"));
  const int64_t added_at = base::Time::Now().InMillisecondsSinceUnixEpoch();
  genapi::MetricsEvent stamped = Event("stamped");
  stamped.timestamp = 42;
  worker_.AddEvent(std::move(stamped), false, false);
  task_environment_.FastForwardBy(base::Seconds(296));

  worker_.Send(/*drain=*/false, /*heartbeat=*/true);
  ASSERT_EQ(ingest_.batches.size(), 1u);
  const auto& events = ingest_.batches[0].events;
  ASSERT_EQ(Names(ingest_.batches[0]), (std::vector<std::string>{"login", "stamped", "heartbeat"}));
  EXPECT_EQ(events[0].timestamp, added_at);
  EXPECT_EQ(events[1].timestamp, 42);
  EXPECT_EQ(events[2].timestamp, added_at + 296'000);
  EXPECT_FALSE(events[0].prefs_id.has_value());

  Answer(true);
  worker_.Send(/*drain=*/false, /*heartbeat=*/true);  // Less than 295 s since the heartbeat.
  EXPECT_EQ(ingest_.batches.size(), 1u);
}

// The ingest delegate over the generated client and a loopback server.
TEST(OrvoIngestDelegateTest, SendsTheBatchToTheIngestPathAndIsReadyOnlyWithAToken) {
  base::test::TaskEnvironment task_environment;
  base::Thread io_thread("io_thread");
  ASSERT_TRUE(io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0)));
  FakeHttpServer server;
  server.SetResponse(genapi::OrvoAPI::kIngestMetricsPath, FakeHttpServer::Response::Answer(200, R"({"data": {"accepted": 1}})"));
  scoped_refptr<APIService> service = APIService::Create({base::Value::Dict(), base::Seconds(30)},
                                                         io_thread.task_runner());
  scoped_refptr<genapi::OrvoAPI> api = genapi::OrvoAPI::Create(service, server.Url(""), "");
  OrvoIngestDelegate ingester(api);
  EXPECT_FALSE(ingester.IsReady());
  api->SetAccessToken("tok");
  EXPECT_TRUE(ingester.IsReady());

  MemoryBatcherDelegate batcher("p", "s");
  batcher.OnUserDataUpdated(User("u9"));
  batcher.AddEvent(Event("appStarted"));
  std::optional<bool> delivered;
  base::RunLoop run_loop;
  ingester.IngestMetrics(*batcher.PrepareNextBatch(25), base::BindOnce(
                                                          [](std::optional<bool>* out, base::OnceClosure quit,
                                                             bool success) {
                                                            *out = success;
                                                            std::move(quit).Run();
                                                          },
                                                          &delivered, run_loop.QuitClosure()));
  run_loop.Run();
  EXPECT_EQ(delivered, true);

  ASSERT_EQ(server.requests().size(), 1u);
  const FakeHttpServer::Request request = server.requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, genapi::OrvoAPI::kIngestMetricsPath);
  auto body = base::JSONReader::Read(request.body);
  ASSERT_TRUE(body && body->is_dict());
  auto list = genapi::MetricsEventList::FromJson(*body);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->user_id, "u9");
  EXPECT_EQ(list->prefs_id, "p");
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"appStarted"}));
  service->Shutdown();
  io_thread.FlushForTesting();
  io_thread.Stop();
}

TEST(MetricsServiceTest, EventsWithoutAUserIdAreNotPosted) {
  base::test::TaskEnvironment task_environment;
  RecordingIngester::Shared ingest;
  MetricsService metrics(task_environment.GetMainThreadTaskRunner(), 25,
                         std::make_unique<RecordingIngester>(&ingest));
  genapi::MetricsEvent anonymous = Event("anonymous");
  metrics.AddEvent(anonymous, /*send_now=*/true, /*drain=*/false);
  anonymous.user_id = "";
  metrics.AddEvent(anonymous, /*send_now=*/true, /*drain=*/false);
  task_environment.RunUntilIdle();
  EXPECT_TRUE(ingest.batches.empty());
  metrics.Shutdown();
  metrics.Send(true, false);
  task_environment.RunUntilIdle();
  EXPECT_TRUE(ingest.batches.empty());
}

}  // namespace
}  // namespace streamcore
