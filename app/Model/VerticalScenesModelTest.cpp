// Copyright Orvo Studio authors.
#include "Model/VerticalScenesModel.h"

#include <set>

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Animation.h"
#include "Model/Effect.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "PluginTestSupport.h"
#include "base/json/values_util.h"

namespace Orvo {
namespace {

class VerticalScenesModelTest : public test::PluginTest
{
protected:
    Scene* Add(const QString& name)
    {
        Scene* scene = m_landscape.addScene();
        scene->setName(name);
        return scene;
    }

    // Every landscape row has its twin at the same row, under its name.
    void ExpectLinkedByRow()
    {
        ASSERT_EQ(m_portrait.count(), m_landscape.count());
        for (int row = 0; row < m_landscape.count(); ++row) {
            Scene* landscape = m_landscape.get(row);
            EXPECT_EQ(m_portrait.linkedSceneFor(landscape), m_portrait.get(row)) << row;
            EXPECT_EQ(m_portrait.get(row)->name(), landscape->name()) << row;
            EXPECT_EQ(m_portrait.get(row)->size(), QSizeF(1080, 1920));
        }
    }

    std::vector<base::UnguessableToken> TwinIds() const
    {
        std::vector<base::UnguessableToken> ids;
        if (m_portrait.enabled()) {
            for (const Scene* twin : m_portrait.items())
                ids.push_back(twin->GetID());
        } else {
            for (const auto& placeholder : m_portrait.getDisabledScenesForTesting())
                ids.push_back(placeholder->id());
        }
        return ids;
    }

    int m_saves = 0;
    ScenesModel m_landscape { QSizeF(1920, 1080),
        base::BindRepeating([](int* saves) { ++*saves; }, &m_saves), nullptr, nullptr };
    VerticalScenesModel m_portrait { QSizeF(1080, 1920), &m_landscape, nullptr };
};

TEST_F(VerticalScenesModelTest, EnablingGivesEachSceneALinkedTwinWithItsOwnIdentifier)
{
    Add("A");
    m_landscape.setCurrentScene(Add("B"));
    EXPECT_EQ(m_portrait.count(), 0);
    EXPECT_EQ(m_portrait.getDisabledScenesForTesting().size(), 2u);
    QSignalSpy enabled(&m_portrait, &VerticalScenesModel::enabledChanged);

    m_portrait.setEnabled(true);

    EXPECT_EQ(enabled.count(), 1);
    ExpectLinkedByRow();
    EXPECT_TRUE(m_portrait.getDisabledScenesForTesting().empty());
    EXPECT_EQ(m_portrait.currentScene(), m_portrait.linkedSceneFor(m_landscape.currentScene()));
    std::set<base::UnguessableToken> ids;
    for (const ScenesModelBase* model : { static_cast<ScenesModelBase*>(&m_landscape),
             static_cast<ScenesModelBase*>(&m_portrait) }) {
        for (const Scene* scene : model->items())
            ids.insert(scene->GetID());
    }
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(VerticalScenesModelTest, SwitchingOffAndOnKeepsEachTwinsIdentifierNameAndLayers)
{
    m_portrait.setEnabled(true);
    Scene* first = Add("A");
    Add("B");
    m_landscape.setCurrentScene(first);
    m_portrait.get(0)->layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle")));
    const std::vector<base::UnguessableToken> before = TwinIds();

    m_portrait.setEnabled(false);
    EXPECT_EQ(m_portrait.count(), 0);
    EXPECT_EQ(m_portrait.currentScene(), nullptr);
    EXPECT_EQ(m_portrait.data(m_portrait.index(0), Qt::DisplayRole), QVariant());
    EXPECT_EQ(TwinIds(), before);
    // A rename while the canvas is off reaches the placeholder.
    first->setName(QStringLiteral("Renamed"));
    EXPECT_EQ(m_portrait.GetNamingContext(), (QList<QString> { "Renamed", "B" }));

    m_portrait.setEnabled(true);
    ExpectLinkedByRow();
    EXPECT_EQ(TwinIds(), before);
    EXPECT_EQ(m_portrait.get(0)->layers()->rowCount(), 1);
    EXPECT_EQ(m_portrait.get(1)->layers()->rowCount(), 0);
    EXPECT_EQ(m_portrait.currentScene(), m_portrait.get(0));
    FlushDeferredDeletes();
}

TEST_F(VerticalScenesModelTest, TwinsFollowInsertionsMovesAndRemovalsOnAndOff)
{
    for (const bool on : { true, false }) {
        m_landscape.RemoveAll();
        m_portrait.setEnabled(on);
        Scene* a = Add("A");
        Add("B");
        Add("C");
        m_landscape.setCurrentScene(a);
        const std::vector<base::UnguessableToken> ids = TwinIds();

        m_landscape.move(0, 3);
        EXPECT_EQ(TwinIds(), (std::vector { ids[1], ids[2], ids[0] })) << on;
        if (on)
            ExpectLinkedByRow();

        // Removing the current scene: its twin goes first, then the portrait
        // list follows the landscape list's new current scene.
        m_landscape.TakeItemAtImpl(2).reset();
        EXPECT_EQ(TwinIds(), (std::vector { ids[1], ids[2] })) << on;
        if (on) {
            ExpectLinkedByRow();
            EXPECT_EQ(
                m_portrait.currentScene(), m_portrait.linkedSceneFor(m_landscape.currentScene()));
        } else {
            EXPECT_EQ(m_portrait.getParentSceneToDisabledLinkedSceneForTesting().size(), 2u);
        }
    }
    FlushDeferredDeletes();
}

TEST_F(VerticalScenesModelTest, StoredTwinsComeBackUnderTheirIdentifiersAtThePortraitSize)
{
    m_portrait.setEnabled(true);
    Add("A");
    Add("B");
    m_portrait.get(1)->layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle")));
    base::Value::List scenes;
    m_landscape.storeTo(scenes);
    base::Value::List twins;
    m_portrait.storeTo(twins);
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(*twins[0].GetDict().FindString("linkedSceneId"),
        m_landscape.get(0)->idString().toStdString());
    const std::vector<base::UnguessableToken> ids = TwinIds();
    twins[1].GetDict().Set("width", 10);
    twins[1].GetDict().Set("height", 10);
    twins.Append(base::Value("not a scene"));
    base::Value::Dict unlinked;
    unlinked.Set("id", base::UnguessableTokenToValue(base::UnguessableToken::Create()));
    twins.Append(std::move(unlinked));

    for (const bool on : { true, false }) {
        m_landscape.RemoveAll();
        m_portrait.setEnabled(on);
        auto context = test::RecordingRestoreContext::Create();
        m_portrait.preprocessRestoreList(context, twins);
        m_landscape.restoreFrom(context, scenes);
        m_portrait.restoreFrom(context, twins);
        m_portrait.setEnabled(true);

        EXPECT_EQ(TwinIds(), ids) << on;
        ExpectLinkedByRow();
        EXPECT_EQ(m_portrait.get(1)->layers()->rowCount(), 1) << on;
        // The string and the entry without a link, once in each pass.
        EXPECT_EQ(context->errors().size(), 4u) << on;
    }
    FlushDeferredDeletes();
}

TEST_F(VerticalScenesModelTest, MirroringPlaysACopyOfTheLandscapeTransitionRenewedWhenIdle)
{
    Animation* own = m_portrait.sceneTransition();
    Animation* main = m_landscape.sceneTransition();
    main->setDuration(400);
    main->effects()->Append(
        Effect::CreateWithType(state::EffectType::Stinger, base::UnguessableToken::Create()));
    QSignalSpy transition(&m_portrait, &ScenesModelBase::sceneTransitionChanged);
    QSignalSpy mirrors(&m_portrait, &ScenesModelBase::mirrorsMainTransitionChanged);

    // Nothing switches while a transition plays on either canvas.
    m_landscape.setTransitionInProgress(true);
    m_portrait.setFollowMainTransition(true);
    EXPECT_FALSE(m_portrait.followMainTransition());
    m_landscape.setTransitionInProgress(false);

    const int savesBefore = m_saves;
    m_portrait.setFollowMainTransition(true);
    EXPECT_TRUE(m_portrait.mirrorsMainTransition());
    EXPECT_EQ(mirrors.count(), 1);
    EXPECT_EQ(transition.count(), 1);
    EXPECT_EQ(m_saves, savesBefore + 1);
    Animation* copy = m_portrait.sceneTransition();
    ASSERT_NE(copy, own);
    ASSERT_NE(copy, main);
    EXPECT_EQ(copy->duration(), 400.0);
    ASSERT_EQ(copy->effects()->count(), 1);
    EXPECT_NE(copy->effects()->get(0)->GetID(), main->effects()->get(0)->GetID());

    // Edits of the copy never ask for a save.
    copy->setDuration(50);
    EXPECT_EQ(m_saves, savesBefore + 1);

    // A landscape change during a transition is copied once it has ended.
    m_portrait.setTransitionInProgress(true);
    main->setDuration(700);
    main->setDuration(800);
    EXPECT_EQ(m_portrait.sceneTransition(), copy);
    m_portrait.setTransitionInProgress(false);
    EXPECT_EQ(transition.count(), 2);
    EXPECT_EQ(m_portrait.sceneTransition()->duration(), 800.0);

    // The canvas's own transition is what is stored, even while mirroring.
    own->setDuration(123);
    base::Value::Dict stored;
    m_portrait.storePortraitTransition(stored);
    EXPECT_EQ(stored.FindDouble("duration"), 123.0);

    // Back to its own transition; restoring it while mirroring signals nothing.
    m_portrait.restorePortraitTransition(nullptr, base::Value::Dict());
    EXPECT_EQ(transition.count(), 2);
    m_portrait.setFollowMainTransition(false);
    EXPECT_EQ(m_portrait.sceneTransition()->duration(), 1000.0);
    EXPECT_EQ(transition.count(), 3);
    FlushDeferredDeletes();
}

} // namespace
} // namespace Orvo
