// Copyright Orvo Studio authors.
#include "Model/GroupSceneObject.h"

#include <cmath>

#include "PluginTestSupport.h"
#include "base/time/time.h"

namespace Orvo {
namespace {

class GroupSceneObjectTest : public test::PluginTest
{
protected:
    ~GroupSceneObjectTest() override { GroupSceneObject::SetAutoUpdateBoundingBox(true); }

    scoped_object_ptr<GroupSceneObject> CreateGroup()
    {
        return CreateLayerAs<GroupSceneObject>(QStringLiteral("Group"));
    }
    Item* AddRectangle(Item& parent, QRectF box, double rotation = 0)
    {
        scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
        EXPECT_TRUE(layer);
        layer->setX(box.x());
        layer->setY(box.y());
        layer->setWidth(box.width());
        layer->setHeight(box.height());
        layer->setRotation(rotation);
        Item* raw = layer.get();
        parent.appendChild(std::move(layer));
        return raw;
    }
    void Settle() { m_taskEnvironment.FastForwardBy(base::Milliseconds(2)); }
    static QRectF Box(const Item& item)
    {
        return QRectF(item.x(), item.y(), item.width(), item.height());
    }
};

TEST_F(GroupSceneObjectTest, TheGroupKindMakesAGroupLayer)
{
    scoped_object_ptr<GroupSceneObject> group = CreateGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "Group");
    EXPECT_FALSE(group->expanded());
}

TEST_F(GroupSceneObjectTest, TheGroupBoxFollowsItsChildren)
{
    struct Child
    {
        QRectF box;
        double rotation;
    };
    struct Case
    {
        const char* what;
        std::vector<Child> children;
        QRectF box;
        double rotation;
    };
    // Two 100 x 50 boxes side by side, both turned by 30 degrees about their
    // centres: in the turned frame they span 200 x 50.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const QPointF centreA(50, 25);
    const QPointF centreB = centreA + QPointF(100 * c, 100 * s);
    const QPointF centre = (centreA + centreB) / 2;
    const Case cases[] = {
        { "one child", { { { 10, 20, 100, 50 }, 0 } }, { 10, 20, 100, 50 }, 0 },
        { "a turned child", { { { 10, 20, 100, 50 }, -30 } }, { 10, 20, 100, 50 }, 330 },
        { "same rotation",
            { { { 0, 0, 100, 50 }, 30 }, { { centreB.x() - 50, centreB.y() - 25, 100, 50 }, 30 } },
            { centre.x() - 100, centre.y() - 25, 200, 50 }, 30 },
        { "different rotations", { { { 0, 0, 100, 100 }, 0 }, { { 200, 0, 100, 100 }, 45 } },
            { 0, 50 - 50 * std::sqrt(2.0), 250 + 50 * std::sqrt(2.0), 100 * std::sqrt(2.0) }, 0 },
    };
    for (const Case& testCase : cases) {
        scoped_object_ptr<GroupSceneObject> group = CreateGroup();
        ASSERT_TRUE(group);
        for (const Child& child : testCase.children)
            AddRectangle(*group, child.box, child.rotation);
        Settle();
        const QRectF box = Box(*group);
        EXPECT_NEAR(box.x(), testCase.box.x(), 1e-6) << testCase.what;
        EXPECT_NEAR(box.y(), testCase.box.y(), 1e-6) << testCase.what;
        EXPECT_NEAR(box.width(), testCase.box.width(), 1e-6) << testCase.what;
        EXPECT_NEAR(box.height(), testCase.box.height(), 1e-6) << testCase.what;
        EXPECT_NEAR(group->rotation(), testCase.rotation, 1e-6) << testCase.what;
    }
}

TEST_F(GroupSceneObjectTest, AGroupWithoutCountedChildrenCollapses)
{
    scoped_object_ptr<GroupSceneObject> group = CreateGroup();
    Item* child = AddRectangle(*group, { 10, 20, 100, 50 });
    Settle();
    ASSERT_EQ(Box(*group), QRectF(10, 20, 100, 50));
    group->takeChild(child);
    scoped_object_ptr<GroupSceneObject> emptyInner = CreateGroup();
    group->appendChild(std::move(emptyInner));
    FlushDeferredDeletes();
    Settle();
    EXPECT_EQ(Box(*group), QRectF(0, 0, 0, 0));
    EXPECT_EQ(group->rotation(), 0);
}

TEST_F(GroupSceneObjectTest, MovingAChildOfANestedGroupUpdatesBothGroups)
{
    scoped_object_ptr<GroupSceneObject> outer = CreateGroup();
    scoped_object_ptr<GroupSceneObject> innerOwned = CreateGroup();
    GroupSceneObject* inner = innerOwned.get();
    Item* child = AddRectangle(*inner, { 0, 0, 10, 10 });
    outer->appendChild(std::move(innerOwned));
    AddRectangle(*outer, { 100, 100, 10, 10 });
    Settle();
    EXPECT_EQ(Box(*outer), QRectF(0, 0, 110, 110));

    child->setX(-50);
    Settle();
    EXPECT_EQ(Box(*inner), QRectF(-50, 0, 10, 10));
    Settle();
    EXPECT_EQ(Box(*outer), QRectF(-50, 0, 160, 110));
}

TEST_F(GroupSceneObjectTest, WhileAutoUpdateIsOffOnlyAForcedUpdateMovesTheBox)
{
    scoped_object_ptr<GroupSceneObject> group = CreateGroup();
    Item* child = AddRectangle(*group, { 0, 0, 10, 10 });
    Settle();
    GroupSceneObject::SetAutoUpdateBoundingBox(false);
    child->setX(30);
    Settle();
    EXPECT_EQ(group->x(), 0);
    // A group made now takes the default.
    scoped_object_ptr<GroupSceneObject> later = CreateGroup();
    AddRectangle(*later, { 5, 5, 10, 10 });
    Settle();
    EXPECT_EQ(later->x(), 0);

    group->forceUpdateGroupBoundingBox();
    EXPECT_EQ(group->x(), 30);
    child->setX(40);
    GroupSceneObject::SetAutoUpdateBoundingBox(true);
    Settle();
    EXPECT_EQ(group->x(), 40);
    EXPECT_EQ(later->x(), 5);
}

TEST_F(GroupSceneObjectTest, DestroyingAGroupWithAPendingUpdateIsSafe)
{
    scoped_object_ptr<GroupSceneObject> group = CreateGroup();
    Item* child = AddRectangle(*group, { 0, 0, 10, 10 });
    child->setX(3);
    group.reset();
    FlushDeferredDeletes();
    Settle();
    SUCCEED();
}

TEST_F(GroupSceneObjectTest, ExpandedIsStoredAndRestoredWithTheChildren)
{
    scoped_object_ptr<GroupSceneObject> group = CreateGroup();
    AddRectangle(*group, { 10, 20, 100, 50 });
    group->setExpanded(true);
    Settle();
    base::Value::Dict stored;
    group->storeTo(stored, /*withId=*/true);
    EXPECT_EQ(stored.FindBool("expanded"), true);

    base::expected<SceneObject*, streamcore::Error> made
        = SceneObject::CreateFromDict(test::RecordingRestoreContext::Create(), stored, false);
    ASSERT_TRUE(made.has_value());
    scoped_object_ptr<SceneObject> again(*made);
    auto* restored = qobject_cast<GroupSceneObject*>(again.get());
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->expanded());
    ASSERT_EQ(restored->getChildren().size(), 1);
    EXPECT_EQ(Box(*restored->getChildren().first()), QRectF(10, 20, 100, 50));
    base::Value::Dict storedAgain;
    restored->storeTo(storedAgain, /*withId=*/true);
    EXPECT_EQ(storedAgain, stored);

    // Missing or of the wrong type: the flag stays as it is.
    for (const char* json : { R"({"expanded": "yes"})", R"({})" }) {
        scoped_object_ptr<GroupSceneObject> fresh = CreateGroup();
        fresh->restoreFrom(test::RecordingRestoreContext::Create(), test::ParseDict(json));
        EXPECT_FALSE(fresh->expanded()) << json;
    }
}

} // namespace
} // namespace Orvo
