// Copyright Orvo Studio authors.
#include "Model/ScenesModel.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Animation.h"
#include "Model/ModelTestSupport.h"
#include "Model/Scene.h"
#include "base/json/values_util.h"

namespace Orvo {
namespace {

class ScenesModelTest : public test::ModelTest
{
protected:
    Scene* Add(const QString& name)
    {
        Scene* scene = m_scenes.addScene();
        scene->setName(name);
        return scene;
    }

    QStringList Names() const
    {
        QStringList names;
        for (const Scene* scene : m_scenes.items())
            names.append(scene->name());
        return names;
    }

    ScenesModel m_scenes { QSizeF(1920, 1080), base::BindRepeating([] {}), nullptr, nullptr };
};

TEST_F(ScenesModelTest, ANewSceneTakesTheFirstFreeName)
{
    const struct
    {
        QStringList existing;
        QString expected;
    } cases[] = {
        { {}, QStringLiteral("Scene") },
        { { QStringLiteral("Scene"), QStringLiteral("Scene 1") }, QStringLiteral("Scene 2") },
        { { QStringLiteral("Scene 5") }, QStringLiteral("Scene") },
    };
    for (const auto& c : cases) {
        m_scenes.RemoveAll();
        for (const QString& name : c.existing)
            Add(name);
        Scene* added = m_scenes.addScene();
        EXPECT_EQ(added->name(), c.expected) << c.existing.join(',').toStdString();
        EXPECT_EQ(added->size(), QSizeF(1920, 1080));
        EXPECT_EQ(m_scenes.currentScene(), nullptr);
    }
}

TEST_F(ScenesModelTest, MovesFollowQtsDestinationRowAndIgnoreNoOps)
{
    const struct
    {
        int from;
        int to;
        QStringList expected;
    } cases[] = {
        { 2, 3, { "A", "B", "C" } },
        { 1, 1, { "A", "B", "C" } },
        { 1, 2, { "A", "B", "C" } },
        { -1, 0, { "A", "B", "C" } },
        { 0, 4, { "A", "B", "C" } },
        { 0, 3, { "B", "C", "A" } },
        { 2, 0, { "C", "A", "B" } },
    };
    for (const auto& c : cases) {
        m_scenes.RemoveAll();
        Add("A");
        Add("B");
        Add("C");
        QSignalSpy moved(&m_scenes, &QAbstractItemModel::rowsMoved);
        m_scenes.move(c.from, c.to);
        EXPECT_EQ(Names(), c.expected) << c.from << " to " << c.to;
        const bool unchanged = Names() == QStringList { "A", "B", "C" };
        EXPECT_EQ(moved.count(), unchanged ? 0 : 1);
    }
}

TEST_F(ScenesModelTest, RemoveAllAnnouncesRowsFromTheLastInsideOneRemoval)
{
    Add("A");
    Add("B");
    m_scenes.setCurrentScene(Add("C"));
    const Animation* transition = m_scenes.sceneTransition();
    std::vector<int> announced;
    bool insideRemoval = false;
    QObject::connect(
        &m_scenes, &QAbstractItemModel::rowsAboutToBeRemoved, [&] { insideRemoval = true; });
    QObject::connect(&m_scenes, &QAbstractItemModel::rowsRemoved, [&] { insideRemoval = false; });
    QObject::connect(&m_scenes, &ScenesModelBase::sceneAboutToBeRemoved, [&](Scene*, int row) {
        EXPECT_TRUE(insideRemoval);
        announced.push_back(row);
    });
    QSignalSpy removed(&m_scenes, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&m_scenes, &ScenesModelBase::countChanged);
    QSignalSpy transitionChanged(&m_scenes, &ScenesModelBase::sceneTransitionChanged);

    m_scenes.RemoveAll();

    EXPECT_EQ(announced, (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(m_scenes.count(), 0);
    EXPECT_EQ(m_scenes.currentScene(), nullptr);
    EXPECT_EQ(transitionChanged.count(), 1);
    EXPECT_NE(m_scenes.sceneTransition(), transition);

    // An empty list still gets a fresh transition, and nothing else happens.
    m_scenes.RemoveAll();
    EXPECT_EQ(transitionChanged.count(), 2);
    EXPECT_EQ(removed.count(), 1);
    FlushDeferredDeletes();
}

TEST_F(ScenesModelTest, StoredListRoundTripsAndBadEntriesAreReportedAndSkipped)
{
    Add("A")->setSize(QSizeF(1, 1));
    Add("B");
    base::Value::List stored;
    m_scenes.storeTo(stored);
    ASSERT_EQ(stored.size(), 2u);
    std::vector<std::string> ids;
    for (const base::Value& scene : stored)
        ids.push_back(*scene.GetDict().FindString("id"));

    base::Value::List withBadEntries = stored.Clone();
    withBadEntries.Insert(withBadEntries.begin() + 1, base::Value(5));
    // The same scene twice would be one object under two rows.
    withBadEntries.Append(stored[0].Clone());
    m_scenes.RemoveAll();
    auto context = test::RecordingRestoreContext::Create();
    m_scenes.restoreFrom(context, withBadEntries);

    EXPECT_EQ(Names(), (QStringList { "A", "B" }));
    ASSERT_EQ(m_scenes.count(), 2);
    EXPECT_EQ(m_scenes.get(0)->idString().toStdString(), ids[0]);
    EXPECT_EQ(m_scenes.get(1)->idString().toStdString(), ids[1]);
    // Every scene is at the canvas size, whatever the file says.
    EXPECT_EQ(m_scenes.get(0)->size(), QSizeF(1920, 1080));
    ASSERT_EQ(context->errors().size(), 2u);
    EXPECT_EQ(context->errors()[0].name, "Invalid Session");
    EXPECT_EQ(context->errors()[0].severity, streamcore::Error::Severity::kWarning);
    FlushDeferredDeletes();
}

TEST_F(ScenesModelTest, AnEqualSizeChangesNothingAndANewOneResizesEveryScene)
{
    Scene* scene = Add("A");
    m_scenes.setScenesSize(QSizeF(1920 + 1e-13, 1080));
    EXPECT_EQ(m_scenes.sceneSize(), QSizeF(1920, 1080));
    m_scenes.setScenesSize(QSizeF(1280, 720));
    EXPECT_EQ(scene->size(), QSizeF(1280, 720));
}

TEST_F(ScenesModelTest, TransitionInProgressSignalsOnlyChanges)
{
    QSignalSpy changed(&m_scenes, &ScenesModelBase::transitionInProgressChanged);
    m_scenes.setTransitionInProgress(true);
    m_scenes.setTransitionInProgress(true);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ScenesModelTest, RestoringTheTransitionWithoutAStoredOneGivesDefaultsAndSignals)
{
    m_scenes.sceneTransition()->setDuration(300);
    QSignalSpy changed(&m_scenes, &ScenesModelBase::sceneTransitionChanged);
    m_scenes.restoreTransition(nullptr, base::Value::Dict());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_scenes.sceneTransition()->duration(), 1000.0);
    EXPECT_EQ(m_scenes.sceneTransition()->name(), QStringLiteral("sceneTransition"));

    base::Value::Dict session;
    base::Value::Dict stored;
    stored.Set("duration", 250);
    session.Set("sceneTransition", std::move(stored));
    m_scenes.restoreTransition(nullptr, session);
    EXPECT_EQ(m_scenes.sceneTransition()->duration(), 250.0);
    FlushDeferredDeletes();
}

} // namespace
} // namespace Orvo
