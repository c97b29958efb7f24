// Copyright Orvo Studio authors.
#include "Backend/DuplicatorSceneObject.h"

#include "Model/GroupSceneObject.h"
#include "Model/Scene.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

class DuplicatorSceneObjectTest : public test::PluginTest
{
};

TEST_F(DuplicatorSceneObjectTest, TheDuplicatorKindMakesADuplicatorLayer)
{
    EXPECT_TRUE(CreateLayerAs<DuplicatorSceneObject>(QStringLiteral("Duplicator")));
}

TEST_F(DuplicatorSceneObjectTest, NestingIsKeptWithinItsBoundsFromSettersAndStoredSessions)
{
    struct Case
    {
        int asked;
        int kept;
    };
    for (const Case c : { Case { -3, 0 }, Case { 0, 0 }, Case { 3, 3 }, Case { 5, 5 },
             Case { 1000000, 5 } }) {
        scoped_object_ptr<DuplicatorSceneObject> direct(new DuplicatorSceneObject());
        direct->setMaxNesting(c.asked);
        EXPECT_EQ(direct->maxNesting(), c.kept) << c.asked;

        scoped_object_ptr<DuplicatorSceneObject> restored(new DuplicatorSceneObject());
        base::Value::Dict stored;
        stored.Set("maxNesting", c.asked);
        restored->restoreFrom(test::RecordingRestoreContext::Create(), stored);
        EXPECT_EQ(restored->maxNesting(), c.kept) << c.asked;
    }
}

TEST_F(DuplicatorSceneObjectTest, NestedCopiesOnlyLowerTheLimitAndASelfCopyDrawsNothing)
{
    Scene scene(base::UnguessableToken::Create());
    scoped_object_ptr<GroupSceneObject> groupOwned
        = CreateLayerAs<GroupSceneObject>(QStringLiteral("Group"));
    ASSERT_TRUE(groupOwned);
    GroupSceneObject* group = groupOwned.get();
    scoped_object_ptr<DuplicatorSceneObject> owned(new DuplicatorSceneObject());
    DuplicatorSceneObject* duplicator = owned.get();
    group->appendChild(std::move(owned));
    scene.appendChild(std::move(groupOwned));

    duplicator->setSourceSceneId(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    EXPECT_EQ(duplicator->remainingNestingLevels(-1), 2);
    EXPECT_EQ(duplicator->remainingNestingLevels(1), 1);
    EXPECT_EQ(duplicator->remainingNestingLevels(0), 0);
    duplicator->setMaxNesting(5);
    EXPECT_EQ(duplicator->remainingNestingLevels(3), 3) << "a nested copy never raises the limit";

    const struct
    {
        QString sceneId;
        QString itemId;
        const char* what;
    } selfCopies[] = {
        { scene.idString(), QString(), "its own scene" },
        { scene.idString(), duplicator->idString(), "itself" },
        { scene.idString(), group->idString(), "its enclosing group" },
    };
    for (const auto& c : selfCopies) {
        duplicator->setSourceSceneId(c.sceneId);
        duplicator->setSourceItemId(c.itemId);
        EXPECT_TRUE(duplicator->showsItself()) << c.what;
        EXPECT_EQ(duplicator->remainingNestingLevels(-1), 0) << c.what;
    }
}

TEST_F(DuplicatorSceneObjectTest, StoredFormRoundTripsAndNamesCarryCounters)
{
    scoped_object_ptr<DuplicatorSceneObject> duplicator(new DuplicatorSceneObject());
    duplicator->setSceneObjectSource(Kind(QStringLiteral("Duplicator")));
    duplicator->setSourceSceneId(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    duplicator->setSourceSceneName(QStringLiteral("Main"));
    duplicator->setSourceItemId(QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
    duplicator->setSourceItemName(QStringLiteral("Camera (2)"));
    duplicator->setDuplicateClippingMask(true);
    base::Value::Dict stored;
    duplicator->storeTo(stored, false);
    EXPECT_EQ(stored.FindInt("maxNesting"), 1);

    scoped_object_ptr<DuplicatorSceneObject> again(new DuplicatorSceneObject());
    again->setSceneObjectSource(Kind(QStringLiteral("Duplicator")));
    again->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    base::Value::Dict storedAgain;
    again->storeTo(storedAgain, false);
    EXPECT_EQ(storedAgain, stored);

    again->resetName();
    EXPECT_EQ(again->name(), QStringLiteral("Camera (2) (1)"));
    base::Value::Dict noMask = stored.Clone();
    noMask.Set("duplicateClippingMask", "yes");
    again->restoreFrom(test::RecordingRestoreContext::Create(), noMask);
    EXPECT_FALSE(again->duplicateClippingMask());
}

} // namespace
} // namespace Orvo
