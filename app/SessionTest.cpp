// Copyright Orvo Studio authors.
#include "Session.h"

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Core/UndoSystem.h"
#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"

namespace Orvo {
namespace {

using Category = streamcore::Error::Category;

class SessionTest : public testing::Test
{
protected:
    SessionTest()
    {
        Session::SetStepObserverForTesting(base::BindRepeating(
            [](std::vector<std::string>* steps, std::string_view step) {
                steps->emplace_back(step);
            },
            &m_steps));
    }
    ~SessionTest() override
    {
        if (Session::HasInstance())
            Session::Destroy();
        Session::SetStepObserverForTesting({});
    }

    std::vector<std::string> TakeSteps() { return std::exchange(m_steps, {}); }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    std::vector<std::string> m_steps;
};

using Steps = std::vector<std::string>;

TEST_F(SessionTest, StartUpAndShutdownRunInOrder)
{
    Session::Create();
    EXPECT_EQ(TakeSteps(),
              (Steps { "plug-in manager", "undo system", "error log", "clipboard flags", "connections",
                       "constructed" }));
    Session& session = Session::Get();
    EXPECT_FALSE(session.identifier().is_empty());
    EXPECT_NE(session.undoSystem(), nullptr);
    EXPECT_NE(session.errorLog(), nullptr);
    ASSERT_NE(session.pluginManager(), nullptr);
    EXPECT_FALSE(session.pluginManager()->pluginsLoaded());

    QSignalSpy initialized(&session, &Session::isInitializedChanged);
    session.initializeOnMainThread();
    EXPECT_EQ(TakeSteps(),
              (Steps { "event server", "initialized", "plug-ins", "start-up script posted",
                       "token refresh posted" }));
    EXPECT_TRUE(session.isInitialized());
    EXPECT_EQ(initialized.count(), 1);
    EXPECT_TRUE(session.pluginManager()->pluginsLoaded());
    // No graphics hardware here: the software scene graph keeps the gate open.
    EXPECT_FALSE(session.unsupportedHardware());

    // The script is posted with a delay of two seconds, the sign-in refresh
    // with one of five.
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1999));
    EXPECT_EQ(TakeSteps(), Steps {});
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(TakeSteps(), Steps { "start-up script" });
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2999));
    EXPECT_EQ(TakeSteps(), Steps {});
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(TakeSteps(), Steps { "token refresh bootstrap" });

    QPointer<ErrorLog> errorLog = session.errorLog();
    QPointer<PluginManager> pluginManager = session.pluginManager();
    Session::Destroy();
    EXPECT_EQ(TakeSteps(),
              (Steps { "shutdown started", "token refresh timer", "event server",
                       "error log and plug-in manager", "deferred deletions", "weak pointers",
                       "destroyed" }));
    // Their deletion was delivered by the shutdown itself.
    EXPECT_TRUE(errorLog.isNull());
    EXPECT_TRUE(pluginManager.isNull());
    EXPECT_FALSE(Session::HasInstance());
    EXPECT_EQ(Session::MaybeGetPtr(), nullptr);
}

TEST_F(SessionTest, TasksPostedBeforeShutdownDoNothingAfterIt)
{
    Session::Create();
    Session::Get().initializeOnMainThread();
    base::WeakPtr<Session> weak = Session::Get().GetWeakPtr();
    Session::Get().shutdown();
    EXPECT_TRUE(Session::Get().isShutdown());
    EXPECT_FALSE(weak);
    TakeSteps();

    m_taskEnvironment.FastForwardBy(base::Seconds(10));
    EXPECT_EQ(TakeSteps(), Steps {});

    // Destroy() after an explicit shutdown does not shut down twice.
    Session::Destroy();
    EXPECT_EQ(TakeSteps(), Steps { "destroyed" });
}

TEST_F(SessionTest, EachSessionHasItsOwnIdentifier)
{
    Session::Create();
    const base::UnguessableToken first = Session::Get().identifier();
    Session::Destroy();
    Session::Create();
    EXPECT_NE(Session::Get().identifier(), first);
}

TEST_F(SessionTest, MissingResourceCountFollowsCategoryChanges)
{
    struct Case {
        Category previous;
        Category next;
        int expectedCount;
        int expectedSignals;
    };
    const Case cases[] = {
        { Category::kUnspecified, Category::kMissingResource, 1, 1 },
        { Category::kMissingResource, Category::kUnspecified, -1, 1 },
        { Category::kMissingResource, Category::kAlreadyInUse, -1, 1 },
        { Category::kMissingResource, Category::kMissingResource, 0, 0 },
        { Category::kUnspecified, Category::kAlreadyInUse, 0, 0 },
        { Category::kAlreadyInUse, Category::kAlreadyInUse, 0, 0 },
    };
    for (const Case& c : cases) {
        Session::Create();
        QSignalSpy changed(&Session::Get(), &Session::sessionErrorCountChanged);
        Session::ApplyMissingResourceCountDelta(c.previous, c.next);
        EXPECT_EQ(Session::Get().sessionErrorCount(), c.expectedCount)
            << int(c.previous) << " -> " << int(c.next);
        EXPECT_EQ(changed.count(), c.expectedSignals) << int(c.previous) << " -> " << int(c.next);
        Session::Destroy();
    }
    // Without a session nothing happens (objects may outlive it).
    Session::ApplyMissingResourceCountDelta(Category::kUnspecified, Category::kMissingResource);
}

TEST_F(SessionTest, ViewStateSettersSignalOnlyChanges)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy switcher(&session, &Session::showSceneSwitcherChanged);
    QSignalSpy warning(&session, &Session::developerWarningChanged);

    // As QML writes them.
    for (bool value : { true, true, false, false, true })
        session.setProperty("showSceneSwitcher", value);
    EXPECT_EQ(switcher.count(), 3);
    EXPECT_TRUE(session.showSceneSwitcher());

    for (const char* text : { "", "GPU busy", "GPU busy", "" })
        session.setProperty("developerWarning", QString::fromUtf8(text));
    EXPECT_EQ(warning.count(), 2);
    EXPECT_TRUE(session.developerWarning().isEmpty());
}

TEST_F(SessionTest, GetObjectWithIdRejectsTextThatIsNoIdentifier)
{
    Session::Create();
    for (const char* text : { "", "not a token", "00000000000000000000000000000000" })
        EXPECT_EQ(Session::Get().getObjectWithId(QString::fromUtf8(text)), nullptr) << text;
}

TEST_F(SessionTest, ClipboardFlagsFollowTheClipboardDocument)
{
    struct Case {
        const char* format;
        const char* text;
        bool sceneObjects;
        bool effects;
    };
    const Case cases[] = {
        { "application/json", R"({"app":"orvo","action":"paste-selection","data":{}})", true, false },
        { "application/json", R"({"app":"orvo","action":"paste-effect-selection","data":[]})", false,
          true },
        // A document without data, of another application or with another
        // spelling enables nothing.
        { "application/json", R"({"app":"orvo","action":"paste-selection"})", false, false },
        { "application/json", R"({"app":"Orvo","action":"paste-selection","data":{}})", false, false },
        { "application/json", R"({"app":"other","action":"paste-effect-selection","data":[]})", false,
          false },
        { "application/json", R"(["app","orvo"])", false, false },
        { "application/json", "{not json", false, false },
        { "text/plain", R"({"app":"orvo","action":"paste-selection","data":{}})", false, false },
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    Session::Create();
    Session& session = Session::Get();
    EXPECT_FALSE(session.clipboardContainsSceneObjects());
    EXPECT_FALSE(session.clipboardContainsEffects());
    for (const Case& c : cases) {
        auto* mime = new QMimeData;
        mime->setData(QString::fromUtf8(c.format), QByteArray(c.text));
        clipboard->setMimeData(mime);
        EXPECT_EQ(session.clipboardContainsSceneObjects(), c.sceneObjects) << c.text;
        EXPECT_EQ(session.clipboardContainsEffects(), c.effects) << c.text;
    }
    clipboard->clear();
    EXPECT_FALSE(session.clipboardContainsSceneObjects());
    EXPECT_FALSE(session.clipboardContainsEffects());
}

TEST_F(SessionTest, ClipboardLayersAreSeenAtConstructionAndEffectsOnlyOnChange)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* layers = new QMimeData;
    layers->setData(QStringLiteral("application/json"),
                    R"({"app":"orvo","action":"paste-selection","data":{}})");
    clipboard->setMimeData(layers);
    Session::Create();
    EXPECT_TRUE(Session::Get().clipboardContainsSceneObjects());
    Session::Destroy();

    auto* effects = new QMimeData;
    effects->setData(QStringLiteral("application/json"),
                     R"({"app":"orvo","action":"paste-effect-selection","data":[]})");
    clipboard->setMimeData(effects);
    Session::Create();
    EXPECT_FALSE(Session::Get().clipboardContainsEffects());
    clipboard->clear();
}

TEST_F(SessionTest, ScreenshotsWithoutAFrameSinkReportAnError)
{
    Session::Create();
    Session& session = Session::Get();
    QSignalSpy errors(&session, &Session::screenshotError);
    session.takeScreenshot(true);
    session.takeScreenshot(false);
    session.takeScreenshotToPath(QStringLiteral("/tmp"));
    ASSERT_EQ(errors.count(), 3);
    for (const QList<QVariant>& error : errors)
        EXPECT_EQ(error.at(0).toString(), "Screenshot capture is unavailable: no frame sink.");
}

using SessionDeathTest = SessionTest;

TEST_F(SessionDeathTest, MisuseStopsTheProcess)
{
    EXPECT_DEATH(Session::Get(), "instance");
    EXPECT_DEATH(Session::Destroy(), "instance");
    Session::Create();
    EXPECT_DEATH(Session::Create(), "!instance");
}

} // namespace
} // namespace Orvo
