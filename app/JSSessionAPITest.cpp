// Copyright Orvo Studio authors.
#include "JSSessionAPI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "JSTimer.h"
#include "Session.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"

namespace Orvo {
namespace {

std::vector<std::pair<QtMsgType, QString>>* g_messages = nullptr;

void CollectMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (g_messages)
        g_messages->emplace_back(type, message);
}

// A session, the application's kind of engine and a place for script files;
// Qt's messages are collected instead of printed.
class StartupScriptTest : public testing::Test
{
protected:
    StartupScriptTest()
    {
        g_messages = &m_messages;
        m_previousHandler = qInstallMessageHandler(&CollectMessage);
        Session::Create();
    }
    ~StartupScriptTest() override
    {
        if (Session::HasInstance())
            Session::Destroy();
        qInstallMessageHandler(m_previousHandler);
        g_messages = nullptr;
    }

    QString WriteScript(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Runs `text` as the start-up script and returns the messages it logged.
    std::vector<std::pair<QtMsgType, QString>> Run(const QByteArray& text)
    {
        Session::Get().runScriptFile(m_engine, WriteScript(QStringLiteral("q.js"), text));
        return std::exchange(m_messages, {});
    }

    QString Global(const char* name)
    {
        return m_engine.globalObject().property(QString::fromUtf8(name)).toString();
    }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    QQmlEngine m_engine;
    QTemporaryDir m_dir;
    std::vector<std::pair<QtMsgType, QString>> m_messages;
    QtMessageHandler m_previousHandler = nullptr;
};

using Messages = std::vector<std::pair<QtMsgType, QString>>;

TEST_F(StartupScriptTest, ScriptResultOrErrorIsLogged)
{
    struct Case {
        const char* script;
        Messages expected;
    };
    const Case cases[] = {
        { "6 * 7", { { QtInfoMsg, "42" } } },
        // Both directives go: the undeclared assignment would throw under them.
        { "\"use strict\"; x = 7; \"use strict\"; x * 6", { { QtInfoMsg, "42" } } },
        { "console.log('hello from q.js'); 'done'",
          { { QtDebugMsg, "hello from q.js" }, { QtInfoMsg, "done" } } },
        { "throw new Error('boom')", { { QtInfoMsg, "Error: boom" } } },
        { "typeof Timer + ' ' + typeof Effect + ' ' + typeof session",
          { { QtInfoMsg, "function function object" } } },
    };
    for (const Case& c : cases) {
        Messages messages = Run(c.script);
        // A thrown script error adds its stack trace after the result.
        if (messages.size() > c.expected.size())
            messages.resize(c.expected.size());
        EXPECT_EQ(messages, c.expected) << c.script;
    }
}

TEST_F(StartupScriptTest, MissingFileIsReportedAndNothingRuns)
{
    Session::Get().runScriptFile(m_engine, m_dir.filePath(QStringLiteral("absent.js")));
    EXPECT_EQ(m_messages, (Messages { { QtWarningMsg, "File doesn't exist" } }));
    EXPECT_TRUE(m_engine.globalObject().property(QStringLiteral("session")).isUndefined());
}

TEST_F(StartupScriptTest, OperationsWithoutTheirSubsystemThrowNamingIt)
{
    const char* const cases[][2] = {
        { "addScene()", "session.addScene(): the scene list is not available yet" },
        { "addLayerByName('Text')",
          "session.addLayerByName(): the built-in plug-in's layer kinds is not available yet" },
        { "startRecording()", "session.startRecording(): the outputs controller is not available yet" },
        { "prefs()", "session.prefs(): the user preferences is not available yet" },
        { "moveItemUp(null)", "session.moveItemUp(): the layer model is not available yet" },
    };
    for (const auto& c : cases) {
        const QByteArray script = QByteArray("var r; try { session.") + c[0]
            + "; r = 'no error' } catch (e) { r = e.message }; r";
        EXPECT_EQ(Run(script), (Messages { { QtInfoMsg, QString::fromUtf8(c[1]) } })) << c[0];
    }
}

TEST_F(StartupScriptTest, CallLaterRunsAfterItsDelayOnlyWhileTheApiLives)
{
    Run("var calls = []; "
        "session.callLater(function() { calls.push('half') }, 0.5); "
        "session.callLater(function() { calls.push('zero') }, 'soon'); "
        "session.callLater(function() { calls.push('late') }, 1000);");
    EXPECT_EQ(Global("calls"), "");
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(Global("calls"), "zero,half");

    // The API goes with the session; its pending call must not run.
    Session::Destroy();
    m_taskEnvironment.FastForwardBy(base::Seconds(2));
    EXPECT_EQ(Global("calls"), "zero,half");
}

TEST_F(StartupScriptTest, ShutdownQuitsAfterTheScriptReturns)
{
    Run("session.shutdown(); var after = 'ran'");
    EXPECT_EQ(Global("after"), "ran");
    // The quit was queued: the event loop starts and ends at once with 0.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(StartupScriptTest, TimerClampsShortIntervalsAndRunsEveryCallback)
{
    struct Case {
        const char* interval;
        int expectedInterval;
        bool warns;
    };
    const Case cases[] = {
        { "5", 16, true },
        { "'x'", 16, true },
        { "16", 16, false },
        { "100.9", 100, false },
    };
    for (const Case& c : cases) {
        const Messages messages =
            Run(QByteArray("var t = new Timer(); t.start(function() {}, ") + c.interval + ");");
        const bool warned = std::find(messages.begin(), messages.end(),
                                      std::pair(QtWarningMsg, QStringLiteral("Clamping timer interval to 16ms")))
            != messages.end();
        EXPECT_EQ(warned, c.warns) << c.interval;
        JSTimer* timer = qobject_cast<JSTimer*>(
            m_engine.globalObject().property(QStringLiteral("t")).toQObject());
        ASSERT_NE(timer, nullptr) << c.interval;
        EXPECT_EQ(timer->interval(), c.expectedInterval) << c.interval;
        EXPECT_TRUE(timer->isActive());
        timer->stop();
    }

    // Two starts attach two callbacks; both run on every tick until one of
    // them stops the timer.
    Run("var ticks = []; var t2 = new Timer(); "
        "t2.start(function() { ticks.push('a') }, 20); "
        "t2.start(function() { ticks.push('b'); if (ticks.length >= 4) t2.stop() }, 20);");
    while (Global("ticks").count(QLatin1Char(',')) < 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(Global("ticks"), "a,b,a,b");
}

} // namespace
} // namespace Orvo
