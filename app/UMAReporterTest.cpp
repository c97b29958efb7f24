// Copyright Orvo Studio authors.
#include "UMAReporter.h"

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>

#include "UserActions.h"
#include "base/command_line.h"
#include "base/json/json_reader.h"
#include "base/metrics/histogram_functions.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "base/timer/timer.h"
#include "streamcore/api_service.h"
#include "streamcore/genapi/metrics_event_list.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/platform.h"
#include "streamcore/test/fake_http_server.h"

namespace Orvo {
namespace {

using streamcore::FakeHttpServer;

// The envelope a collector receives, decoded back: Base64, Qt's compressed
// form, compact JSON.
QJsonObject DecodeBody(const std::string& body)
{
    const QByteArray compressed = QByteArray::fromBase64(QByteArray::fromStdString(body));
    const QByteArray json = qUncompress(compressed);
    const QJsonObject envelope = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(json, QJsonDocument(envelope).toJson(QJsonDocument::Compact)) << "not compact";
    return envelope;
}

// Runs the main thread's tasks until `done` holds; real time, since the
// reporter's thread and the loopback server are real.
bool RunUntil(const std::function<bool()>& done)
{
    base::RunLoop run_loop;
    base::RepeatingTimer poll;
    poll.Start(FROM_HERE, base::Milliseconds(10), base::BindRepeating([&] {
        if (done())
            run_loop.Quit();
    }));
    base::OneShotTimer give_up;
    give_up.Start(FROM_HERE, base::Seconds(60), run_loop.QuitClosure());
    run_loop.Run();
    return done();
}

TEST(UMAWorkerTest, PayloadDecodesToTheEnvelopeAndMovesTheInteractionsOut)
{
    base::test::TaskEnvironment taskEnvironment;
    UMAWorker worker({ QUrl(), QStringLiteral("PREFS"), QStringLiteral("1.2.3.4-abc"), nullptr });
    worker.pushAction(4);
    worker.pushInteraction(QJsonObject { { QStringLiteral("name"), QStringLiteral("sceneAdded") } });

    const QByteArray body = worker.buildPayload(QJsonObject { { QStringLiteral("histograms"), QJsonArray() } });
    const QJsonObject envelope = DecodeBody(body.toStdString());
    EXPECT_EQ(envelope.value(QStringLiteral("schemaVersion")).toInt(), 2);
    EXPECT_EQ(envelope.value(QStringLiteral("appVersion")).toString(), QStringLiteral("1.2.3.4-abc"));
    EXPECT_EQ(envelope.value(QStringLiteral("prefsId")).toString(), QStringLiteral("PREFS"));
    EXPECT_EQ(envelope.value(QStringLiteral("sessionId")).toString(), worker.sessionId());
    EXPECT_EQ(worker.sessionId().size(), 32);
    const QJsonObject payload = envelope.value(QStringLiteral("payload")).toObject();
    EXPECT_EQ(payload.value(QStringLiteral("actions")).toArray(), QJsonArray { 4 });
    EXPECT_EQ(payload.value(QStringLiteral("triggers")).toInt(), 1);
    EXPECT_EQ(payload.value(QStringLiteral("interactions")).toArray().size(), 1);

    // Actions are cumulative; triggers and interactions start again.
    const QJsonObject next
        = DecodeBody(worker.buildPayload({}).toStdString()).value(QStringLiteral("payload")).toObject();
    EXPECT_EQ(next.value(QStringLiteral("actions")).toArray(), QJsonArray { 4 });
    EXPECT_EQ(next.value(QStringLiteral("triggers")).toInt(), 0);
    EXPECT_TRUE(next.value(QStringLiteral("interactions")).toArray().isEmpty());
}

TEST(UMAWorkerTest, HistogramsRideAlongAfterActionsAndEveryFifteenMinutes)
{
    base::test::TaskEnvironment taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    base::UmaHistogramBoolean("Orvo.Test.Sample", true);
    UMAWorker worker({ QUrl(), QString(), QString(), nullptr });
    auto histograms = [&](base::TimeTicks now) {
        QJsonObject payload = worker.takeScheduledPayload(now);
        worker.buildPayload(payload); // What a post does: the triggers start again.
        return payload.value(QStringLiteral("histograms")).toArray();
    };
    const base::TimeTicks start = base::TimeTicks::Now();
    // No action yet and less than 15 minutes: no snapshot.
    EXPECT_TRUE(histograms(start + base::Seconds(30)).isEmpty());
    worker.pushAction(4);
    EXPECT_FALSE(histograms(start + base::Seconds(31)).isEmpty());
    EXPECT_TRUE(histograms(start + base::Seconds(61)).isEmpty());
    EXPECT_TRUE(histograms(start + base::Seconds(930)).isEmpty());
    EXPECT_FALSE(histograms(start + base::Seconds(31 + 900)).isEmpty());

    // Shutting down: no snapshot, and the "shutdown" record.
    worker.pushAction(static_cast<int>(ActionID::AppShutdown));
    const QJsonObject last = DecodeBody(worker.buildPayload(worker.takeScheduledPayload(start + base::Seconds(5000))).toStdString());
    const QJsonObject payload = last.value(QStringLiteral("payload")).toObject();
    EXPECT_TRUE(payload.value(QStringLiteral("histograms")).toArray().isEmpty());
    const QJsonArray interactions = payload.value(QStringLiteral("interactions")).toArray();
    ASSERT_FALSE(interactions.isEmpty());
    EXPECT_EQ(interactions.last().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("shutdown"));
}

TEST(UMAWorkerTest, EventDetailsKeepOnlyScalarsAndScalarArrays)
{
    const QJsonObject details = QJsonDocument::fromJson(R"({
        "seconds": 30, "name": "clip", "ok": true, "nested": {"a": 1}, "none": null,
        "list": ["s", 2, {"x": 1}, false, null, [1]]
    })").object();
    const base::Value::Dict dict = QJsonObjectToDict(details);
    EXPECT_EQ(dict, *base::JSONReader::Read(R"({
        "seconds": 30.0, "name": "clip", "ok": true, "list": ["s", 2.0, false]
    })")->GetIfDict());
    EXPECT_TRUE(dict.Find("seconds")->is_double());
}

// The reporter whole: its thread, a collector and the REST API's ingest on a
// loopback server, and a signed-in user.
class UMAReporterTest : public testing::Test
{
protected:
    UMAReporterTest()
    {
        streamcore::SetIsInTestForTesting(false);
        m_server.SetResponse("/", FakeHttpServer::Response::Answer(200, "ok"));
        m_server.SetResponse(streamcore::genapi::OrvoAPI::kIngestMetricsPath,
            FakeHttpServer::Response::Answer(200, R"({"data": {}})"));
        m_server.SetResponse(streamcore::genapi::OrvoAPI::kGetCurrentUserPath,
            FakeHttpServer::Response::Answer(200, R"({"data": {"id": "u1", "username": "ann"}})"));
        base::CommandLine::ForCurrentProcess()->AppendSwitchASCII(
            UMAReporter::kCollectorUrlSwitch, m_server.Url("/"));
        CHECK(m_ioThread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0)));
        m_service = streamcore::APIService::Create({ base::Value::Dict(), base::Seconds(30) },
            m_ioThread.task_runner());
        m_userData = streamcore::UserDataService::Create(
            streamcore::genapi::OrvoAPI::Create(m_service, m_server.Url(""), ""));
    }

    ~UMAReporterTest() override
    {
        UMAReporter::GetInstance()->shutdown();
        m_userData = nullptr;
        m_service->Shutdown();
        m_ioThread.FlushForTesting();
        m_ioThread.Stop();
    }

    std::vector<QJsonObject> Payloads()
    {
        std::vector<QJsonObject> payloads;
        for (const auto& request : m_server.requests()) {
            if (request.target == "/")
                payloads.push_back(DecodeBody(request.body).value(QStringLiteral("payload")).toObject());
        }
        return payloads;
    }

    std::vector<std::string> IngestedEvents()
    {
        std::vector<std::string> names;
        for (const auto& request : m_server.requests()) {
            if (request.target != streamcore::genapi::OrvoAPI::kIngestMetricsPath)
                continue;
            auto list = streamcore::genapi::MetricsEventList::FromJson(*base::JSONReader::Read(request.body));
            for (const auto& event : list->events)
                names.push_back(event.event);
        }
        return names;
    }

    int m_argc = 1;
    char m_arg0[8] = "test";
    char* m_argv[1] = { m_arg0 };
    QCoreApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_taskEnvironment;
    FakeHttpServer m_server;
    base::Thread m_ioThread { "io_thread" };
    scoped_refptr<streamcore::APIService> m_service;
    scoped_refptr<streamcore::UserDataService> m_userData;
};

TEST_F(UMAReporterTest, TheFirstPayloadCarriesTheFirstRunRecordsThenThePendingInteractions)
{
    // Recorded before the start (the reporter receives records once it
    // exists, as the start-up runner makes it): the interaction waits, the
    // action is lost.
    UMAReporter::GetInstance();
    RecordInteraction(u"migration");
    RecordAction(ActionID::StreamStarted);
    const QString firstTimestamp = GetTimestamp();

    UMAReporter::GetInstance()->start(m_userData, /*isFirstRun=*/true, QStringLiteral("PREFS"));
    ASSERT_TRUE(RunUntil([&] { return !Payloads().empty(); }));

    const QJsonObject payload = Payloads().front();
    EXPECT_EQ(payload.value(QStringLiteral("actions")).toArray(), (QJsonArray { 5, 4 }));
    EXPECT_EQ(payload.value(QStringLiteral("triggers")).toInt(), 2);
    const QJsonArray interactions = payload.value(QStringLiteral("interactions")).toArray();
    ASSERT_EQ(interactions.size(), 2);
    EXPECT_EQ(interactions[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("appInstalled"));
    EXPECT_EQ(interactions[0].toObject().value(QStringLiteral("timestamp")).toString().size(), 19);
    EXPECT_LE(interactions[0].toObject().value(QStringLiteral("timestamp")).toString(), firstTimestamp);
    EXPECT_EQ(interactions[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("migration"));
    // Actions since the payload before: a histogram snapshot rides along.
    EXPECT_TRUE(payload.value(QStringLiteral("histograms")).isArray());
}

TEST_F(UMAReporterTest, MilestonesAndTheLoginReachTheIngestOnceSomeoneIsSignedIn)
{
    UMAReporter::GetInstance()->start(m_userData, /*isFirstRun=*/false, QStringLiteral("PREFS"));
    // The first payload shows the worker follows the user-data service now:
    // a sign-in from here on is a "login".
    ASSERT_TRUE(RunUntil([&] { return !Payloads().empty(); }));
    m_userData->SetAccessToken("tok", "sub");
    ASSERT_TRUE(RunUntil([&] { return m_userData->GetCurrentUser().has_value(); }));
    // An action brings the next payload, and the metrics send, 1 s closer.
    RecordAction(ActionID::StreamStarted);
    ASSERT_TRUE(RunUntil([&] {
        const auto names = IngestedEvents();
        return std::find(names.begin(), names.end(), "login") != names.end()
            && std::find(names.begin(), names.end(), "appStarted") != names.end();
    })) << IngestedEvents().size();

    // The shutdown action posts the last payload with its "shutdown" record.
    RecordAction(ActionID::AppShutdown);
    ASSERT_TRUE(RunUntil([&] {
        for (const QJsonObject& payload : Payloads()) {
            for (const QJsonValue& record : payload.value(QStringLiteral("interactions")).toArray()) {
                if (record.toObject().value(QStringLiteral("name")).toString() == QLatin1String("shutdown"))
                    return true;
            }
        }
        return false;
    }));
}

TEST_F(UMAReporterTest, InTestModeNothingStartsAndNothingIsSent)
{
    streamcore::SetIsInTestForTesting(true);
    UMAReporter::GetInstance()->start(m_userData, /*isFirstRun=*/true);
    EXPECT_FALSE(UMAReporter::GetInstance()->isStarted());
    RecordAction(ActionID::AppStarted);
    base::RunLoop().RunUntilIdle();
    EXPECT_TRUE(m_server.requests().empty());
}

} // namespace
} // namespace Orvo
