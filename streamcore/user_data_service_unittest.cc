// Copyright Orvo Studio authors.
#include "streamcore/user_data_service.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "base/time/time.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/test/fake_http_server.h"

namespace streamcore {
namespace {

using Response = FakeHttpServer::Response;
using genapi::OrvoAPI;

constexpr char kUserWithCount[] =
    R"({"data": {"id": "u1", "username": "ann", "unread_notifications": 3}})";

// Writes down every call as text ("auth:true", "user:none", "user:u1:3",
// "user:u1:-" for a user without a count) and whether it came on the
// sequence the observer was added on.
class RecordingObserver : public UserDataService::Observer {
 public:
  RecordingObserver() = default;

  void OnUserDataUpdated(const std::optional<genapi::User>& user) override {
    std::string text = "user:none";
    if (user) {
      text = "user:" + user->id + ":" +
             (user->unread_notifications ? std::to_string(*user->unread_notifications) : "-");
    }
    Record(std::move(text));
  }
  void OnUserAuthChanged(bool is_authenticated) override {
    Record(is_authenticated ? "auth:true" : "auth:false");
  }

  // Runs the current sequence's loop until `count` calls arrived in all.
  void WaitForEvents(size_t count) {
    if (events_.size() >= count)
      return;
    base::RunLoop run_loop;
    wanted_ = count;
    quit_ = run_loop.QuitClosure();
    run_loop.Run();
  }

  // The sequence calls must come on; the calling one unless set.
  void set_task_runner(scoped_refptr<base::SequencedTaskRunner> task_runner) {
    task_runner_ = std::move(task_runner);
  }
  const std::vector<std::string>& events() const { return events_; }
  bool all_on_own_sequence() const { return all_on_own_sequence_; }

 private:
  void Record(std::string event) {
    if (!task_runner_ || !task_runner_->RunsTasksInCurrentSequence())
      all_on_own_sequence_ = false;
    events_.push_back(std::move(event));
    if (quit_ && events_.size() >= wanted_)
      std::move(quit_).Run();
  }

  scoped_refptr<base::SequencedTaskRunner> task_runner_ =
      base::SequencedTaskRunner::GetCurrentDefault();
  std::vector<std::string> events_;
  bool all_on_own_sequence_ = true;
  size_t wanted_ = 0;
  base::OnceClosure quit_;
};

using Events = std::vector<std::string>;

// The service over the real client and API service, whose requests run on
// an IO thread against a loopback server.
class UserDataServiceTest : public testing::Test {
 protected:
  UserDataServiceTest() {
    base::Thread::Options options(base::MessagePumpType::IO, 0);
    CHECK(io_thread_.StartWithOptions(std::move(options)));
    api_service_ =
        APIService::Create({base::Value::Dict(), base::Seconds(30)}, io_thread_.task_runner());
    api_ = OrvoAPI::Create(api_service_, server_.Url(""), "");
    server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(200, kUserWithCount));
    service_ = UserDataService::Create(api_);
    observation_ = service_->AddObserver(&observer_);
  }

  ~UserDataServiceTest() override {
    observation_.RunAndReset();
    service_ = nullptr;
    api_service_->Shutdown();
    io_thread_.FlushForTesting();
    io_thread_.Stop();
  }

  // Fetches the user straight through the client and waits for the answer,
  // then for what is queued here. The loopback server answers one request
  // after the other, so every fetch the service started before has had its
  // reply handled by then.
  void SyncWithServer() {
    base::RunLoop run_loop;
    api_->GetCurrentUser(
        base::BindOnce([](base::OnceClosure quit,
                          base::expected<genapi::User, APIError>) { std::move(quit).Run(); },
                       run_loop.QuitClosure()));
    run_loop.Run();
    task_environment_.RunUntilIdle();
  }

  // Signs in as `subject` and waits for the fetched user.
  void SignIn(const std::string& token, const std::string& subject) {
    const size_t before = observer_.events().size();
    service_->SetAccessToken(token, subject);
    observer_.WaitForEvents(before + 3);
    ASSERT_TRUE(service_->GetCurrentUser());
  }

  base::test::TaskEnvironment task_environment_;
  base::Thread io_thread_{"io_thread"};
  FakeHttpServer server_;
  scoped_refptr<APIService> api_service_;
  scoped_refptr<OrvoAPI> api_;
  scoped_refptr<UserDataService> service_;
  RecordingObserver observer_;
  base::ScopedClosureRunner observation_;
};

TEST_F(UserDataServiceTest, SigningOutOnAFreshServiceTellsAndFetchesNothing) {
  service_->SetAccessToken("", "");
  task_environment_.RunUntilIdle();
  EXPECT_EQ(observer_.events(), (Events{"auth:false", "user:none"}));
  EXPECT_EQ(service_->refresh_count(), 0);
  EXPECT_TRUE(service_->IsDataStale());
  SyncWithServer();
  // Only the synchronising request.
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(UserDataServiceTest, SigningInDropsTheUserThenTellsAuthThenTheFetchedUser) {
  service_->SetAccessToken("tok1", "sub1");
  observer_.WaitForEvents(3);
  EXPECT_EQ(observer_.events(), (Events{"user:none", "auth:true", "user:u1:3"}));
  EXPECT_TRUE(observer_.all_on_own_sequence());
  EXPECT_EQ(service_->GetCurrentUser(), (genapi::User{"u1", "ann", 3}));
  EXPECT_EQ(service_->GetUnreadNotificationCount(), 3);
  EXPECT_FALSE(service_->IsDataStale());
  EXPECT_EQ(api_->access_token(), "tok1");
  const FakeHttpServer::Request request = server_.requests().at(0);
  EXPECT_EQ(request.target, "/v1/orvo/users/me");
  EXPECT_EQ(request.headers.at("authorization"), "Bearer tok1");
}

TEST_F(UserDataServiceTest, OnlyARenewedTokenOfTheSameKnownSubjectKeepsTheUser) {
  struct Case {
    const char* first_subject;
    const char* token;
    const char* subject;
    bool kept;
  } cases[] = {
      {"sub1", "tok2", "sub1", true},
      {"sub1", "tok2", "sub2", false},
      {"sub1", "tok2", "", false},
      {"", "tok2", "", false},
      {"sub1", "", "sub1", false},
      // The same token for another subject is a change too.
      {"sub1", "tok1", "sub2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first_subject) + " -> " + c.token + "/" + c.subject);
    service_ = UserDataService::Create(api_);
    observation_ = service_->AddObserver(&observer_);
    SignIn("tok1", c.first_subject);
    service_->SetAccessToken(c.token, c.subject);
    EXPECT_EQ(service_->GetCurrentUser().has_value(), c.kept);
    SyncWithServer();
  }
}

TEST_F(UserDataServiceTest, ARenewedTokenFetchesAgainWhileTheOldUserStays) {
  SignIn("tok1", "sub1");
  server_.SetResponse(OrvoAPI::kGetCurrentUserPath,
                      Response::Answer(200, R"({"id": "u1", "username": "ann"})"));
  service_->SetAccessToken("tok2", "sub1");
  EXPECT_EQ(service_->GetUnreadNotificationCount(), 3);
  observer_.WaitForEvents(5);
  EXPECT_EQ(observer_.events(),
            (Events{"user:none", "auth:true", "user:u1:3", "auth:true", "user:u1:-"}));
  // A user without a count has no count.
  EXPECT_EQ(service_->GetUnreadNotificationCount(), std::nullopt);
  EXPECT_EQ(server_.requests().at(1).headers.at("authorization"), "Bearer tok2");
}

TEST_F(UserDataServiceTest, AChangeOfSubjectMakesEarlierFetchesStale) {
  service_->SetAccessToken("tok1", "sub1");
  service_->SetAccessToken("tok2", "sub2");
  observer_.WaitForEvents(5);
  SyncWithServer();
  // One user: the reply to the fetch for "sub1" is ignored.
  EXPECT_EQ(observer_.events(),
            (Events{"user:none", "auth:true", "user:none", "auth:true", "user:u1:3"}));
  EXPECT_EQ(server_.requests().at(0).headers.at("authorization"), "Bearer tok1");
  EXPECT_EQ(server_.requests().at(1).headers.at("authorization"), "Bearer tok2");
}

TEST_F(UserDataServiceTest, TheSameTokenAndSubjectFetchAgainWithoutClearingOrStaling) {
  service_->SetAccessToken("tok1", "sub1");
  service_->SetAccessToken("tok1", "sub1");
  observer_.WaitForEvents(5);
  EXPECT_EQ(observer_.events(),
            (Events{"user:none", "auth:true", "auth:true", "user:u1:3", "user:u1:3"}));
  EXPECT_EQ(service_->refresh_count(), 2);
}

TEST_F(UserDataServiceTest, SigningOutDropsTheUserAndLaterRepliesAreIgnored) {
  service_->SetAccessToken("tok1", "sub1");
  service_->SetAccessToken("", "sub1");
  SyncWithServer();
  EXPECT_EQ(observer_.events(), (Events{"user:none", "auth:true", "user:none", "auth:false"}));
  EXPECT_FALSE(service_->GetCurrentUser());
  EXPECT_EQ(api_->access_token(), "");
  // Signing out again tells the same once more.
  service_->SetAccessToken("", "");
  task_environment_.RunUntilIdle();
  EXPECT_EQ(observer_.events().size(), 6u);
  EXPECT_EQ(observer_.events()[4], "auth:false");
  EXPECT_EQ(observer_.events()[5], "user:none");
}

TEST_F(UserDataServiceTest, WithoutAutoRefreshATokenIsOnlyHandedOn) {
  service_->SetAutoRefreshEnabled(false);
  service_->SetAccessToken("tok1", "sub1");
  SyncWithServer();
  EXPECT_EQ(observer_.events(), (Events{"user:none", "auth:true"}));
  EXPECT_EQ(service_->refresh_count(), 0);
  EXPECT_TRUE(service_->IsDataStale());
  // The token is the client's now: an explicit fetch carries it.
  service_->RefreshUserData();
  observer_.WaitForEvents(3);
  EXPECT_EQ(observer_.events().back(), "user:u1:3");
  EXPECT_EQ(server_.requests().back().headers.at("authorization"), "Bearer tok1");
}

TEST_F(UserDataServiceTest, AFailedFetchKeepsTheUserAndTellsNobody) {
  SignIn("tok1", "sub1");
  for (Response reply : {Response::Answer(500, "oops"), Response::Answer(200, "{\"data\": "),
                         Response::Answer(200, "[]"), Response::Answer(401, "{}")}) {
    SCOPED_TRACE(reply.body);
    server_.SetResponse(OrvoAPI::kGetCurrentUserPath, reply);
    service_->RefreshUserData();
    SyncWithServer();
    EXPECT_EQ(observer_.events().size(), 3u);
    EXPECT_EQ(service_->GetCurrentUser(), (genapi::User{"u1", "ann", 3}));
  }
}

TEST_F(UserDataServiceTest, RefreshingWithoutATokenDropsACachedUserOnce) {
  // Nothing cached: nobody hears anything.
  service_->RefreshAllData();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(observer_.events().empty());

  SignIn("tok1", "sub1");
  // The client lost its token behind the service's back.
  api_->SetAccessToken("");
  service_->RefreshAllData();
  service_->RefreshAllData();
  SyncWithServer();
  EXPECT_EQ(observer_.events(), (Events{"user:none", "auth:true", "user:u1:3", "user:none"}));
  EXPECT_FALSE(service_->GetCurrentUser());
  // The sign-in's fetch and the synchronising one only.
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(UserDataServiceTest, ClearCacheTellsEveryObserverEvenWithNothingCached) {
  RecordingObserver second;
  base::ScopedClosureRunner second_observation = service_->AddObserver(&second);
  service_->ClearCache();
  task_environment_.RunUntilIdle();
  EXPECT_EQ(observer_.events(), (Events{"user:none"}));
  EXPECT_EQ(second.events(), (Events{"user:none"}));
  EXPECT_EQ(service_->GetUnreadNotificationCount(), std::nullopt);
}

TEST_F(UserDataServiceTest, ObserversRemovedBeforeANotificationRunsAreNotCalled) {
  RecordingObserver by_handle;
  RecordingObserver by_call;
  base::ScopedClosureRunner handle = service_->AddObserver(&by_handle);
  base::ScopedClosureRunner unused = service_->AddObserver(&by_call);
  service_->ClearCache();
  handle.RunAndReset();
  service_->RemoveObserver(&by_call);
  // A handle outliving its observer's removal and re-adding removes nothing
  // of the new registration.
  base::ScopedClosureRunner again = service_->AddObserver(&by_call);
  unused.RunAndReset();
  service_->ClearCache();
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(by_handle.events().empty());
  EXPECT_EQ(by_call.events(), (Events{"user:none"}));
  EXPECT_EQ(observer_.events(), (Events{"user:none", "user:none"}));
}

TEST_F(UserDataServiceTest, AnObserverIsToldOnTheSequenceItWasAddedOn) {
  base::Thread thread("observer");
  ASSERT_TRUE(thread.Start());
  RecordingObserver elsewhere;
  elsewhere.set_task_runner(thread.task_runner());
  base::ScopedClosureRunner observation;
  base::RunLoop added;
  thread.task_runner()->PostTaskAndReply(
      FROM_HERE,
      base::BindOnce(
          [](UserDataService* service, RecordingObserver* observer,
             base::ScopedClosureRunner* observation) {
            *observation = service->AddObserver(observer);
          },
          base::Unretained(service_.get()), &elsewhere, &observation),
      added.QuitClosure());
  added.Run();

  SignIn("tok1", "sub1");
  thread.FlushForTesting();
  EXPECT_EQ(elsewhere.events(), (Events{"user:none", "auth:true", "user:u1:3"}));
  EXPECT_TRUE(elsewhere.all_on_own_sequence());
  // Read from another sequence under the lock.
  std::optional<genapi::User> read_there;
  base::RunLoop read;
  thread.task_runner()->PostTaskAndReply(
      FROM_HERE,
      base::BindOnce([](UserDataService* service,
                        std::optional<genapi::User>* out) { *out = service->GetCurrentUser(); },
                     base::Unretained(service_.get()), &read_there),
      read.QuitClosure());
  read.Run();
  EXPECT_EQ(read_there, service_->GetCurrentUser());
  observation.RunAndReset();
  thread.Stop();
}

TEST_F(UserDataServiceTest, AReplyAfterTheServiceIsGoneIsDropped) {
  service_->SetAccessToken("tok1", "sub1");
  observation_.RunAndReset();
  // The last reference: the service goes with its fetch still under way.
  service_ = nullptr;
  SyncWithServer();
  EXPECT_EQ(server_.requests().size(), 2u);
  EXPECT_TRUE(observer_.events().empty());
}

TEST_F(UserDataServiceTest, TheLastReferenceDroppedElsewhereDestroysItHere) {
  base::WeakPtr<UserDataService> weak = service_->GetWeakPtr();
  base::Thread thread("handle_owner");
  ASSERT_TRUE(thread.Start());
  // The observer handle (a reference) goes to another thread, and the
  // fixture's own references go here.
  base::ScopedClosureRunner handle = std::move(observation_);
  service_ = nullptr;
  base::RunLoop dropped;
  thread.task_runner()->PostTaskAndReply(
      FROM_HERE,
      base::BindOnce([](base::ScopedClosureRunner handle) { handle.RunAndReset(); },
                     std::move(handle)),
      dropped.QuitClosure());
  // The deletion is posted here, ahead of the reply; were it run on the
  // other thread, the destructor's sequence check would stop the test.
  dropped.Run();
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(weak);
  thread.Stop();
}

TEST_F(UserDataServiceTest, TheArmedTimerFetchesTheUserAgain) {
  // A short period, so that the second fetch comes soon; what is waited for
  // is its user, not a time.
  service_->SetDataStaleThreshold(base::Milliseconds(1));
  service_->SetAccessToken("tok1", "sub1");
  observer_.WaitForEvents(4);
  EXPECT_EQ(observer_.events(), (Events{"user:none", "auth:true", "user:u1:3", "user:u1:3"}));
  EXPECT_GE(service_->refresh_count(), 2);
  service_->SetAccessToken("", "");
  SyncWithServer();
  // The timer's fetches carry the token; only the synchronising one has
  // none.
  size_t with_token = 0;
  size_t without_token = 0;
  for (const FakeHttpServer::Request& request : server_.requests()) {
    auto authorization = request.headers.find("authorization");
    if (authorization == request.headers.end()) {
      ++without_token;
      continue;
    }
    EXPECT_EQ(authorization->second, "Bearer tok1");
    ++with_token;
  }
  EXPECT_GE(with_token, 2u);
  EXPECT_EQ(without_token, 1u);
}

// The periodic refresh and the stale test, on mock time. The client has no
// service here: the IO thread's loader would wait on the mock clock too.
// That refreshes with a token fetch is shown above.
class MockTimeUserDataServiceTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  scoped_refptr<OrvoAPI> api_ = OrvoAPI::Create(nullptr, "", "");
  scoped_refptr<UserDataService> service_ = UserDataService::Create(api_);
};

TEST_F(MockTimeUserDataServiceTest, DataIsStaleBeforeTheFirstRefreshAndAfterTheThreshold) {
  service_->SetAutoRefreshEnabled(false);
  EXPECT_TRUE(service_->IsDataStale());
  // Without a token nothing is fetched, so nothing counts as refreshed.
  service_->RefreshAllData();
  EXPECT_TRUE(service_->IsDataStale());

  service_->SetAccessToken("tok1", "sub1");
  EXPECT_TRUE(service_->IsDataStale());
  service_->RefreshAllData();
  EXPECT_FALSE(service_->IsDataStale());
  task_environment_.AdvanceClock(base::Seconds(300));
  EXPECT_FALSE(service_->IsDataStale());
  task_environment_.AdvanceClock(base::Milliseconds(1));
  EXPECT_TRUE(service_->IsDataStale());

  service_->SetDataStaleThreshold(base::Seconds(600));
  EXPECT_FALSE(service_->IsDataStale());
}

TEST_F(MockTimeUserDataServiceTest, WhileATokenIsSetTheUserIsFetchedEveryThreshold) {
  service_->SetAccessToken("tok1", "sub1");
  EXPECT_EQ(service_->refresh_count(), 1);
  task_environment_.FastForwardBy(base::Seconds(299));
  EXPECT_EQ(service_->refresh_count(), 1);
  task_environment_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(service_->refresh_count(), 2);
  task_environment_.FastForwardBy(base::Seconds(300));
  EXPECT_EQ(service_->refresh_count(), 3);

  // A new threshold applies from the next refresh on.
  service_->SetDataStaleThreshold(base::Seconds(60));
  task_environment_.FastForwardBy(base::Seconds(299));
  EXPECT_EQ(service_->refresh_count(), 3);
  task_environment_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(service_->refresh_count(), 4);
  task_environment_.FastForwardBy(base::Seconds(60));
  EXPECT_EQ(service_->refresh_count(), 5);

  // Signed out: the armed run finds no token and arms nothing more.
  service_->SetAccessToken("", "");
  task_environment_.FastForwardBy(base::Seconds(60));
  EXPECT_EQ(service_->refresh_count(), 6);
  task_environment_.FastForwardBy(base::Hours(10));
  EXPECT_EQ(service_->refresh_count(), 6);

  EXPECT_EQ(api_->access_token(), "");
}

TEST_F(MockTimeUserDataServiceTest, WithoutAutoRefreshNoTimerIsArmed) {
  service_->SetAutoRefreshEnabled(false);
  service_->SetAccessToken("tok1", "sub1");
  task_environment_.FastForwardBy(base::Hours(10));
  EXPECT_EQ(service_->refresh_count(), 0);
  // An explicit refresh arms it.
  service_->RefreshAllData();
  task_environment_.FastForwardBy(base::Seconds(300));
  EXPECT_EQ(service_->refresh_count(), 2);
}

TEST_F(MockTimeUserDataServiceTest, AThresholdOfZeroOrLessStopsTheProcess) {
  EXPECT_DEATH(service_->SetDataStaleThreshold(base::TimeDelta()), "must be positive");
  EXPECT_DEATH(service_->SetDataStaleThreshold(base::Seconds(-1)), "must be positive");
}

}  // namespace
}  // namespace streamcore
