// Copyright Orvo Studio authors.
// The session's diagnostics: the capture-managers report, the histogram and
// preference dumps, the resource folder and the user's feedback.

#include "Session.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>

#include "Backend/BrowserDeviceManager.h"
#include "Backend/Integrations/UserInfo.h"
#include "CaptureManagersLogString.h"
#include "Model/UserPrefs.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/metrics/statistics_recorder.h"
#include "base/path_service.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "base/values.h"
#include "components/os_crypt/os_crypt.h"
#include "sentry.h"
#include "streamcore/capture/capture_audio_manager.h"
#include "streamcore/crashpad.h"
#include "streamcore/encrypted_dictionary.h"
#include "streamcore/orvo_paths.h"
#include "test/fake_report_server.h"
#include "test/report_database_reader.h"

namespace Orvo {
namespace {

using DeviceInfo = BrowserDeviceManager::DebugDeviceInfo;
using EntryInfo = streamcore::CaptureAudioManager::DebugEntryInfo;

DeviceInfo Device(std::string url, QSize size, int frameRate)
{
    DeviceInfo device;
    device.url = std::move(url);
    device.size = size;
    device.frame_rate = frameRate;
    return device;
}

EntryInfo Entry(std::string key, std::string state)
{
    EntryInfo entry;
    entry.key = std::move(key);
    entry.state = std::move(state);
    return entry;
}

// Leaves both capture managers without records when it goes: they are
// process-wide.
class CaptureManagersTest : public testing::Test
{
protected:
    ~CaptureManagersTest() override
    {
        BrowserDeviceManager::Get()->SetDebugSnapshotForTesting({});
        streamcore::CaptureAudioManager::Get().SetDebugSnapshotForTesting({});
    }

    static std::string ReportOf(std::vector<DeviceInfo> devices, std::vector<EntryInfo> entries)
    {
        BrowserDeviceManager::Get()->SetDebugSnapshotForTesting(std::move(devices));
        streamcore::CaptureAudioManager::Get().SetDebugSnapshotForTesting(std::move(entries));
        return CaptureManagersLogString();
    }
};

TEST_F(CaptureManagersTest, WithoutRecordsTheReportIsTheTwoHeaders)
{
    EXPECT_EQ(ReportOf({}, {}), "Browser devices (0):\nCapture audio sessions (0):\n");
}

TEST_F(CaptureManagersTest, EachBrowserDeviceGetsAStateLineAndAConsumerLine)
{
    struct Case
    {
        const char* what;
        DeviceInfo device;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        DeviceInfo d = Device("https://overlay.example/a", QSize(1280, 720), 30);
        d.consumer_count = 2;
        d.consumer_labels = { "a", "b" };
        d.effective_state = 0;
        d.materialized = true;
        d.has_video_stream = true;
        d.audio_capture_running = true;
        d.audio_tap_count = 2;
        cases.push_back({ "two consumers, no idle timer", d,
            "  https://overlay.example/a [1280x720 @ 30fps] shareable state=visible "
            "materialized video audio=running(2 taps)\n"
            "    consumers (2): a, b\n" });
    }
    {
        DeviceInfo d = Device("https://overlay.example/b", QSize(1920, 1080), 60);
        d.shareable = false;
        d.effective_state = 2;
        d.target_state = 4;
        d.downgrade_pending = true;
        d.idle_grace_remaining = base::Milliseconds(2460);
        cases.push_back({ "idle timer and a pending downgrade", d,
            "  https://overlay.example/b [1920x1080 @ 60fps] private state=hidden "
            "(downgrade to suspended pending) not-materialized no-video "
            "audio=idle(0 taps) destroy-in=2.5s\n"
            "    consumers (0): \n" });
    }
    {
        DeviceInfo d = Device("about:blank", QSize(0, 0), 0);
        d.effective_state = 7;
        d.target_state = -1;
        d.downgrade_pending = true;
        d.idle_grace_remaining = base::TimeDelta::Max();
        cases.push_back({ "unknown states and a saturated delay", d,
            "  about:blank [0x0 @ 0fps] shareable state=unknown (downgrade to "
            "unknown pending) not-materialized no-video audio=idle(0 taps) "
            "destroy-in=infs\n"
            "    consumers (0): \n" });
    }
    {
        DeviceInfo d = Device("u", QSize(2, 2), 1);
        d.idle_grace_remaining = base::TimeDelta();
        d.consumer_count = 3;
        // The separator follows text only: an empty first label leaves none.
        d.consumer_labels = { "", "b", "" };
        cases.push_back({ "idle timer at its deadline, empty labels", d,
            "  u [2x2 @ 1fps] shareable state=suspended not-materialized no-video "
            "audio=idle(0 taps) destroy-in=0.0s\n"
            "    consumers (3): b, \n" });
    }
    const char* kStateNames[]
        = { "visible", "background-capture", "hidden", "audio-only", "suspended", "prewarmed" };
    for (int state = 0; state < 6; ++state) {
        DeviceInfo d = Device("s", QSize(1, 1), 1);
        d.effective_state = state;
        d.materialized = true;
        cases.push_back({ kStateNames[state], d,
            std::string("  s [1x1 @ 1fps] shareable state=") + kStateNames[state]
                + " materialized no-video audio=idle(0 taps)\n" + "    consumers (0): \n" });
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportOf({ c.device }, {}),
            "Browser devices (1):\n" + c.expected + "Capture audio sessions (0):\n");
    }
}

TEST_F(CaptureManagersTest, APagesCredentialsQueryAndFragmentStayOutOfTheReport)
{
    const std::string report = ReportOf(
        { Device("https://user:hunter2@widgets.example/alerts?token=s3cret&x=1#key=abc",
            QSize(800, 600), 30) },
        {});
    EXPECT_EQ(report,
        "Browser devices (1):\n"
        "  https://widgets.example/alerts [800x600 @ 30fps] shareable state=suspended "
        "not-materialized no-video audio=idle(0 taps)\n"
        "    consumers (0): \n"
        "Capture audio sessions (0):\n");
    for (const char* secret : { "hunter2", "s3cret", "abc" })
        EXPECT_EQ(report.find(secret), std::string::npos) << secret;
}

TEST_F(CaptureManagersTest, EachCaptureAudioSessionGetsItsStateLeasesAndWaiters)
{
    struct Case
    {
        const char* what;
        EntryInfo entry;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        EntryInfo e = Entry("desktop", "kStarted");
        e.error_listener_count = 1;
        e.audio_params = "format: PCM_LOW_LATENCY, channels: 2, sample_rate: 48000";
        e.consumer_count = 2;
        e.consumer_labels = { "Desktop Audio", "<unnamed>" };
        cases.push_back({ "started with two leases", e,
            "  desktop [kStarted] listeners=1 format: PCM_LOW_LATENCY, channels: 2, "
            "sample_rate: 48000\n"
            "    leases (2): Desktop Audio, <unnamed>\n"
            "    waiters (0): \n" });
    }
    {
        EntryInfo e = Entry("process:4242", "kClosing");
        e.is_cleanup_entry = true;
        e.open_deferred = true;
        e.has_pending_source_error = true;
        e.pending_acquire_count = 2;
        e.waiter_labels = { "Game", "Voice" };
        cases.push_back({ "being torn down with waiters", e,
            "  process:4242 [kClosing] (tearing down) (open deferred) (SOURCE ERROR "
            "pending) listeners=0 \n"
            "    leases (0): \n"
            "    waiters (2): Game, Voice\n" });
    }
    {
        EntryInfo e = Entry("k", "<invalid>");
        e.has_pending_source_error = true;
        cases.push_back({ "only a source error", e,
            "  k [<invalid>] (SOURCE ERROR pending) listeners=0 \n"
            "    leases (0): \n"
            "    waiters (0): \n" });
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportOf({}, { c.entry }),
            "Browser devices (0):\nCapture audio sessions (1):\n" + c.expected);
    }
}

TEST_F(CaptureManagersTest, DevicesComeFirstThenSessionsInTheirManagersOrder)
{
    const std::string report
        = ReportOf({ Device("one", QSize(1, 1), 1), Device("two", QSize(1, 1), 1) },
            { Entry("desktop", "kOpening"), Entry("mic", "kClosed") });
    const auto at = [&report](const char* text) { return report.find(text); };
    EXPECT_EQ(report.rfind("Browser devices (2):\n  one [", 0), 0u);
    EXPECT_LT(at("  one ["), at("  two ["));
    EXPECT_LT(at("  two ["), at("Capture audio sessions (2):\n  desktop [kOpening]"));
    EXPECT_LT(at("  desktop ["), at("  mic [kClosed]"));
}

// A session as the application makes it, the process's crash-reporting
// client writing into a temporary database, and the log and the recorded
// interactions collected.
class SessionDiagnosticsTest : public CaptureManagersTest
{
protected:
    SessionDiagnosticsTest()
    {
        OSCrypt::ResetStateForTesting();
        OSCrypt::UseMockKeyStorageForTesting(true);
        CHECK(m_tempDir.CreateUniqueTempDir());
        m_log.emplace(base::test::ScopedLogCapture::Part::kMessage);
        m_log->SetMinLogLevel(logging::LOGGING_INFO);
        SetInteractionObserverForTesting(
            base::BindRepeating([](std::vector<QJsonObject>* records,
                                    const QJsonObject& record) { records->push_back(record); },
                &m_interactions));
        Session::Create();
    }
    ~SessionDiagnosticsTest() override
    {
        if (Session::HasInstance())
            Session::Destroy();
        SetInteractionObserverForTesting({});
        m_log.reset();
        OSCrypt::UseMockKeyStorageForTesting(false);
        OSCrypt::ResetStateForTesting();
    }

    // Starts the reporting client on a new database (sending to `dsn` when
    // given); StopReporting() finishes every send.
    base::FilePath StartReporting(const std::string& dsn = std::string())
    {
        const base::FilePath database
            = m_tempDir.GetPath().Append("db" + std::to_string(++m_databases));
        sentry_options_t* options = sentry_options_new();
        sentry_options_set_database_path(options, database.value().c_str());
        if (!dsn.empty())
            sentry_options_set_dsn(options, dsn.c_str());
        EXPECT_EQ(sentry_init(options), 0);
        return database;
    }
    static void StopReporting() { sentry_close(); }

    // What reached the crash-reporting service for one submitFeedback().
    struct Sent
    {
        std::string comments;
        std::string email;
        base::Value::Dict extra;
    };
    std::optional<Sent> SubmitAndCollect(const QString& message, const QJsonObject& feedback)
    {
        const base::FilePath database = StartReporting();
        Session::Get().submitFeedback(message, feedback);
        StopReporting();
        const crash::ReportDatabaseReader reader(database);
        const std::vector<base::Value::Dict> reports = reader.ReadAll("feedback.json");
        const std::vector<base::Value::Dict> events = reader.ReadAll("event.json");
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_EQ(events.size(), 1u);
        if (reports.size() != 1u || events.size() != 1u)
            return std::nullopt;
        EXPECT_EQ(*reports[0].FindString("event_id"), *events[0].FindString("event_id"));
        EXPECT_EQ(
            *events[0].FindStringByDottedPath("message.formatted"), "Post Stream User Feedback");
        const base::Value::Dict* extra = events[0].FindDict("extra");
        return Sent { *reports[0].FindString("comments"), *reports[0].FindString("email"),
            extra ? extra->Clone() : base::Value::Dict() };
    }

    size_t CountLogged(const std::string& text) const
    {
        return m_log->CountContaining(text);
    }
    // The index of the first log message that starts with `text`, or -1.
    int LoggedAt(const std::string& text) const
    {
        const std::vector<std::string> logged = m_log->lines();
        for (size_t i = 0; i < logged.size(); ++i) {
            if (logged[i].rfind(text, 0) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    static QJsonObject Json(const char* text)
    {
        return QJsonDocument::fromJson(QByteArray(text)).object();
    }
    static base::Value::Dict Dict(const char* text)
    {
        return std::move(*base::JSONReader::ReadDict(text));
    }

    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    logging::ScopedLoggingSettings m_restoreLogging;
    base::ScopedTempDir m_tempDir;
    int m_databases = 0;
    std::optional<base::test::ScopedLogCapture> m_log;
    std::vector<QJsonObject> m_interactions;
};

TEST_F(SessionDiagnosticsTest, FeedbackSendsSupportedValuesAsIntegersBooleansAndTexts)
{
    const struct
    {
        const char* what;
        QString message;
        const char* feedback;
        std::string body;
        const char* extra;
        size_t unsupported;
    } kCases[] = {
        { "a rating and a reason", QStringLiteral("M"), R"({"rating": 2, "audio_issues": true})",
            "M\n\naudio_issues: true\nrating: 2", R"({"audio_issues": true, "rating": 2})", 0 },
        { "a fraction becomes 0", QStringLiteral("M"), R"({"rating": 4.5})", "M\n\nrating: 0",
            R"({"rating": 0})", 0 },
        { "an empty message", QString(), R"({"rating": 5})", "\n\nrating: 5", R"({"rating": 5})",
            0 },
        { "nothing but the message", QStringLiteral("Dropped frames"), "{}", "Dropped frames\n",
            "{}", 0 },
        { "integer range", QStringLiteral("M"),
            R"({"a": -3, "b": 2147483647, "c": 2147483648, "d": -2147483649, "e": 1e300})",
            "M\n\na: -3\nb: 2147483647\nc: 0\nd: 0\ne: 0",
            R"({"a": -3, "b": 2147483647, "c": 0, "d": 0, "e": 0})", 0 },
        { "texts and false", QStringLiteral("Ünïcode ✓"),
            R"({"other": "lag — badly", "video_issues": false})",
            "Ünïcode ✓\n\nother: lag — badly\nvideo_issues: false",
            R"({"other": "lag — badly", "video_issues": false})", 0 },
        { "unsupported types are skipped", QStringLiteral("M"),
            R"({"a": null, "b": [1], "c": {"x": 1}, "d": "kept", "e": true})",
            "M\n\nd: kept\ne: true", R"({"d": "kept", "e": true})", 3 },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        m_log->Clear();
        const std::optional<Sent> sent = SubmitAndCollect(c.message, Json(c.feedback));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->comments, c.body);
        EXPECT_EQ(sent->extra, Dict(c.extra));
        // Nobody is signed in.
        EXPECT_EQ(sent->email, "");
        EXPECT_EQ(
            CountLogged("We only support Doubles, Bools, and Strings in feedback."), c.unsupported);
    }
}

TEST_F(SessionDiagnosticsTest, FeedbackIsRecordedWithTheUsersAddressAndMessage)
{
    Session::Get().userPrefs()->userInfo()->setEmail(QStringLiteral("viewer@example.org"));
    const std::optional<Sent> sent = SubmitAndCollect(QStringLiteral("Great stream"),
        Json(R"({"rating": 5, "email": "typed@example.org", "message": "old", "list": [1]})"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->email, "viewer@example.org");

    ASSERT_EQ(m_interactions.size(), 1u);
    EXPECT_EQ(m_interactions[0].value("name").toString(), "feedback");
    // The feedback as given, with the address and message of the sender
    // written over its own keys of those names.
    EXPECT_EQ(m_interactions[0].value("details").toObject(),
        Json(R"({"rating": 5, "email": "viewer@example.org", "message": "Great stream",
                       "list": [1]})"));
}

TEST_F(SessionDiagnosticsTest, FeedbackWritesTheHistogramsAndTheCaptureManagersToTheLog)
{
    base::UmaHistogramCounts100("Orvo.SessionDiagnosticsTest.Feedback", 3);
    BrowserDeviceManager::Get()->SetDebugSnapshotForTesting(
        { Device("https://a", QSize(1, 1), 1) });

    ASSERT_TRUE(SubmitAndCollect(QStringLiteral("M"), {}));
    const int histograms = LoggedAt("Current Histograms:\n");
    const int managers = LoggedAt("Capture managers:\n");
    ASSERT_GE(histograms, 0);
    ASSERT_GT(managers, histograms);
    const std::vector<std::string> logged = m_log->lines();
    EXPECT_NE(logged[histograms].find("Histogram: Orvo.SessionDiagnosticsTest.Feedback recorded"),
        std::string::npos);
    EXPECT_EQ(logged[managers].rfind("Capture managers:\n" + CaptureManagersLogString(), 0), 0u);
    EXPECT_NE(logged[managers].find("  https://a [1x1 @ 1fps]"), std::string::npos);
}

TEST_F(SessionDiagnosticsTest, FeedbackReachesTheReportServiceOfTheDsn)
{
    crash::FakeReportServer server;
    const base::FilePath database = StartReporting(server.Dsn("abc123", "7"));
    Session::Get().submitFeedback(
        QStringLiteral("Audio cut out"), Json(R"({"audio_issues": true})"));
    StopReporting();

    std::vector<std::string> feedbackPayloads;
    std::vector<std::string> eventPayloads;
    for (const crash::FakeReportServer::Request& request : server.requests()) {
        EXPECT_EQ(request.target, "/api/7/envelope/");
        for (const auto& item : crash::FakeReportServer::ParseEnvelope(request.body)) {
            const std::string* type = item.header.FindString("type");
            if (type && *type == "user_report")
                feedbackPayloads.push_back(item.payload);
            else if (type && *type == "event")
                eventPayloads.push_back(item.payload);
        }
    }
    ASSERT_EQ(feedbackPayloads.size(), 1u);
    ASSERT_EQ(eventPayloads.size(), 1u);
    const std::optional<base::Value::Dict> feedback
        = base::JSONReader::ReadDict(feedbackPayloads[0]);
    const std::optional<base::Value::Dict> event = base::JSONReader::ReadDict(eventPayloads[0]);
    ASSERT_TRUE(feedback && event);
    EXPECT_EQ(*feedback->FindString("comments"), "Audio cut out\n\naudio_issues: true");
    EXPECT_EQ(*feedback->FindString("event_id"), *event->FindString("event_id"));
    EXPECT_EQ(event->FindBoolByDottedPath("extra.audio_issues"), true);
    // Sent, so nothing is left waiting in the database.
    EXPECT_TRUE(crash::ReportDatabaseReader(database).Reports().empty());
}

TEST_F(SessionDiagnosticsTest, WithCrashReportingOffFeedbackIsOnlyRecorded)
{
    base::test::ScopedFeatureList features;
    features.InitAndDisableFeature(streamcore::kEnableCrashpad);
    const base::FilePath database = StartReporting();
    Session::Get().submitFeedback(QStringLiteral("M"), Json(R"({"rating": 1})"));
    StopReporting();

    EXPECT_TRUE(crash::ReportDatabaseReader(database).Reports().empty());
    ASSERT_EQ(m_interactions.size(), 1u);
    EXPECT_EQ(m_interactions[0].value("name").toString(), "feedback");
}

TEST_F(SessionDiagnosticsTest, HistogramDumpsSelectByName)
{
    // Histograms live for the process: start from none, also when repeated.
    base::StatisticsRecorder::ForgetHistogramForTesting("Orvo.SessionDiagnosticsTest.Dump");
    base::UmaHistogramCounts100("Orvo.SessionDiagnosticsTest.Dump", 12);
    Session& session = Session::Get();

    const QJsonArray json = QJsonDocument::fromJson(
        session.jsonHistograms(QStringLiteral("SessionDiagnosticsTest.Dump")).toUtf8())
                                .array();
    ASSERT_EQ(json.size(), 1);
    EXPECT_EQ(json[0].toObject().value("name").toString(), "Orvo.SessionDiagnosticsTest.Dump");
    EXPECT_EQ(json[0].toObject().value("count").toInt(), 1);
    EXPECT_TRUE(
        session.dumpHistograms(QStringLiteral("SessionDiagnosticsTest.Dump"))
            .startsWith("<strong> Histogram: Orvo.SessionDiagnosticsTest.Dump recorded 1 samples"));

    for (const QString& noMatch :
        { QStringLiteral("sessiondiagnosticstest.dump"), QStringLiteral("No.Such.Histogram") }) {
        EXPECT_EQ(session.jsonHistograms(noMatch), "[]");
        EXPECT_EQ(session.dumpHistograms(noMatch), "");
    }
}

TEST_F(SessionDiagnosticsTest, PreferenceDumpShowsTheStoreButNeverASecret)
{
    Session& session = Session::Get();
    session.userPrefs()->setWebSocketPassword(QStringLiteral("hunter2-but-longer"));
    const QString text = session.dumpUserPrefs();
    ASSERT_TRUE(text.startsWith("<pre>{\n")) << text.toStdString();
    ASSERT_TRUE(text.endsWith("}\n</pre>")) << text.toStdString();
    EXPECT_FALSE(text.contains("hunter2"));
    // Whole-number doubles are written as integers.
    EXPECT_TRUE(text.contains("\"horizontalSceneFrameRate\": 60,")) << text.toStdString();

    std::optional<base::Value::Dict> dict
        = base::JSONReader::ReadDict(text.mid(5, text.size() - 11).toStdString());
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict->FindString("uuid"), session.userPrefs()->uuid().toStdString());
    EXPECT_EQ(*dict->FindStringByDottedPath("secure.cipher"), "default");
    // The encrypted member is the real secret.
    ASSERT_EQ(streamcore::DecryptDict(&*dict, "secure"), true);
    EXPECT_EQ(*dict->FindStringByDottedPath("secure.webSocketPassword"), "hunter2-but-longer");
}

TEST_F(SessionDiagnosticsTest, ResourceFolderIsTheInstalledShareFolder)
{
    const base::FilePath resources = m_tempDir.GetPath().Append("share").Append("orvo-studio");
    ASSERT_TRUE(base::PathService::Override(streamcore::ORVO_DIR_RESOURCES, resources));
    EXPECT_EQ(Session::Get().orvoResourceDir(), QString::fromStdString(resources.value()));
    ASSERT_TRUE(base::PathService::RemoveOverrideForTests(streamcore::ORVO_DIR_RESOURCES));
}

TEST_F(SessionDiagnosticsTest, WithoutAResourceFolderThePathIsEmpty)
{
    // This test program registers no path provider and overrides nothing.
    m_log->Clear();
    EXPECT_EQ(Session::Get().orvoResourceDir(), QString());
    EXPECT_EQ(CountLogged("The application's resource folder was not found"), 1u);
}

} // namespace
} // namespace Orvo
