// Copyright Orvo Studio authors.
#include "JSSessionAPI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Backend/AudioContextModel.h"
#include "JSTimer.h"
#include "Model/Effect.h"
#include "Model/OutputsController.h"
#include "Model/SceneObject.h"
#include "Model/UserPrefs.h"
#include "Session.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "oqk/qt/test/qt_gtest_printers.h"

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
        { "typeof Timer + ' ' + typeof Encoder + ' ' + typeof Effect + ' ' + typeof session",
          { { QtInfoMsg, "function function function object" } } },
        { "BrightnessContrast.typeName + ' ' + session.getEffects().map(e => e.displayName)",
          { { QtInfoMsg, "BrightnessContrast Brightness & Contrast,Directional Blur" } } },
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

TEST_F(StartupScriptTest, UnknownKindsAndValuesThatAreNoLayersThrow)
{
    // This session loaded no plugins, so no kind is known.
    const char* const cases[][2] = {
        { "addLayerByName('Text')", "Didn't find scene object with name: Text" },
        { "moveItemUp(null)", "session.moveItemUp(): expected a layer" },
        { "moveItemDown(session.prefs())", "session.moveItemDown(): expected a layer" },
        { "toJSON(42)", "session.toJSON(): expected a layer" },
    };
    for (const auto& c : cases) {
        const QByteArray script = QByteArray("var r; try { session.") + c[0]
            + "; r = 'no error' } catch (e) { r = e.message }; r";
        EXPECT_EQ(Run(script), (Messages { { QtInfoMsg, QString::fromUtf8(c[1]) } })) << c[0];
    }
}

TEST_F(StartupScriptTest, QueriesAnswerWhatTheSessionHolds)
{
    // A new session holds no scenes, layers, effects or capture sources, so
    // the script reads empty lists of the right kind.
    const char* const cases[][2] = {
        { "JSON.stringify(session.scenes())", "[]" },
        { "JSON.stringify(session.allSceneObjects())", "[]" },
        { "JSON.stringify(session.effectsModel())", "{}" },
        { "JSON.stringify(session.allDisplays())", "[]" },
        { "JSON.stringify(session.allWindows())", "[]" },
        { "session.addScene().name + ' ' + session.scenes().length", "Scene 1" },
        { "session.prefs() === session.prefs()", "true" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c[0]), (Messages { { QtInfoMsg, QString::fromUtf8(c[1]) } })) << c[0];

    Run("var prefs = session.prefs(); var audio = session.audioContextModel();");
    Session& session = Session::Get();
    EXPECT_EQ(m_engine.globalObject().property(QStringLiteral("prefs")).toQObject(),
              session.userPrefs());
    EXPECT_EQ(m_engine.globalObject().property(QStringLiteral("audio")).toQObject(),
              session.audioContextModel());
}

TEST_F(StartupScriptTest, AddSceneGoesThroughTheSession)
{
    std::vector<QString> names;
    SetInteractionObserverForTesting(base::BindRepeating(
        [](std::vector<QString>* names, const QJsonObject& record) {
            names->push_back(record.value(QStringLiteral("name")).toString());
        },
        &names));
    Run("session.addScene()");
    SetInteractionObserverForTesting({});
    EXPECT_EQ(names, std::vector<QString> { QStringLiteral("sceneAdded") });
}

TEST_F(StartupScriptTest, ObjectsHandedToTheScriptOutliveItsReferences)
{
    Session& session = Session::Get();
    // The preferences have no QObject parent, so an engine owning them would
    // delete them once collected.
    const QPointer<UserPrefs> prefs = session.userPrefs();
    const QPointer<AudioContextModel> audio = session.audioContextModel();
    const QPointer<OutputsController> outputs = session.outputs();
    ASSERT_TRUE(prefs && audio && outputs);

    Run("(function() { "
        "var kept = [session.prefs(), session.audioContextModel(), session.addScene()]; "
        "session.startRecording(); session.stopRecording(); kept = null; })()");
    m_engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(prefs);
    EXPECT_TRUE(audio);
    EXPECT_TRUE(outputs);
    EXPECT_EQ(session.userPrefs(), prefs.data());
}

TEST_F(StartupScriptTest, RecordingStartsAndStopsThroughTheOutputsController)
{
    Run("var states = [session.isRecording()]; session.startRecording(); "
        "states.push(session.isRecording());");
    EXPECT_EQ(Global("states"), "false,true");
    EXPECT_TRUE(Session::Get().outputs()->isRecording());

    // A second start is refused by the controller, and the script sees it.
    // (The clipping output's look-up of earlier clips may log on its own
    // time, so only the script's line is looked for.)
    const Messages messages = Run("var r; try { session.startRecording(); r = 'no error' } "
                                  "catch (e) { r = e.message }; r + ' ' + session.isRecording()");
    const std::pair<QtMsgType, QString> refused {
        QtInfoMsg, "Unable to start recording, recording already started. true"
    };
    EXPECT_NE(std::find(messages.begin(), messages.end(), refused), messages.end());

    Run("session.stopRecording(); states.push(session.isRecording());");
    EXPECT_EQ(Global("states"), "false,true,false");
    EXPECT_FALSE(Session::Get().outputs()->isRecording());
}

TEST_F(StartupScriptTest, EncoderEnumerationsAreReadableByKey)
{
    // The engine puts every enumeration's keys straight on the global, so a
    // script writes `Encoder.VERTICAL`, not `Encoder.VideoSource.VERTICAL`.
    const std::pair<const char*, int> cases[] = {
        { "HORIZONTAL", 0 }, { "VERTICAL", 1 },
        { "X264", 0 }, { "VideoToolbox", 1 }, { "NVENCHardwareEncoder", 2 }, { "OpenH264", 3 },
        { "AMDHardwareEncoder", 4 },
        { "Realtime", 0 }, { "Quality", 1 },
        { "H264", 0 }, { "H265", 1 }, { "AV1", 2 },
        { "P1", 0 }, { "P2", 1 }, { "P3", 2 }, { "P4", 3 }, { "P5", 4 }, { "P6", 5 }, { "P7", 6 },
        { "UltraLowLatency", 0 }, { "LowLatency", 1 }, { "HighQuality", 2 }, { "Lossless", 3 },
    };
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(Run(QByteArray("Encoder.") + key),
                  (Messages { { QtInfoMsg, QString::number(value) } }))
            << key;
    }
}

// A layer tree as the scene's layer model presents it: layers in the "item"
// role of each row.
class LayerTree : public QStandardItemModel
{
public:
    static constexpr int kItemRole = Qt::UserRole + 1;

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QStandardItemModel::roleNames();
        names.insert(kItemRole, QByteArrayLiteral("item"));
        return names;
    }

    static QStandardItem* Row(QObject* object)
    {
        auto* row = new QStandardItem();
        row->setData(QVariant::fromValue(object), kItemRole);
        return row;
    }
};

TEST_F(StartupScriptTest, LayersAreListedDepthFirstAndOnlyLayers)
{
    SceneObject a, a1, a1a, a2, b;
    Effect notALayer;
    LayerTree tree;
    QStandardItem* rowA = LayerTree::Row(&a);
    QStandardItem* rowA1 = LayerTree::Row(&a1);
    rowA1->appendRow(LayerTree::Row(&a1a));
    rowA->appendRow(rowA1);
    rowA->appendRow(LayerTree::Row(&a2));
    tree.appendRow(rowA);
    tree.appendRow(LayerTree::Row(&notALayer));
    tree.appendRow(new QStandardItem(QStringLiteral("no item")));
    tree.appendRow(LayerTree::Row(&b));

    EXPECT_EQ(JSSessionAPI::LayersDepthFirst(tree),
              (QList<SceneObject*> { &a, &a1, &a1a, &a2, &b }));

    // A tree that does not name an item role holds no layers for the script.
    QStandardItemModel unnamed;
    unnamed.appendRow(LayerTree::Row(&a));
    EXPECT_TRUE(JSSessionAPI::LayersDepthFirst(unnamed).isEmpty());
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
