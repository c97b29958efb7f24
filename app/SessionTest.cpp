// Copyright Orvo Studio authors.
#include "Session.h"

#include <memory>
#include <string>
#include <vector>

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
    EXPECT_EQ(TakeSteps(), (Steps { "undo system", "constructed" }));
    Session& session = Session::Get();
    EXPECT_FALSE(session.identifier().is_empty());
    EXPECT_NE(session.undoSystem(), nullptr);

    QSignalSpy initialized(&session, &Session::isInitializedChanged);
    session.initializeOnMainThread();
    EXPECT_EQ(TakeSteps(), (Steps { "event server", "initialized", "start-up script posted" }));
    EXPECT_TRUE(session.isInitialized());
    EXPECT_EQ(initialized.count(), 1);
    // No graphics hardware here: the software scene graph keeps the gate open.
    EXPECT_FALSE(session.unsupportedHardware());

    // The script is posted with a delay of two seconds.
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1999));
    EXPECT_EQ(TakeSteps(), Steps {});
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    EXPECT_EQ(TakeSteps(), Steps { "start-up script" });

    Session::Destroy();
    EXPECT_EQ(TakeSteps(),
              (Steps { "shutdown started", "event server", "deferred deletions", "weak pointers",
                       "destroyed" }));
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
