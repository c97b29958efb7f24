// Copyright Orvo Studio authors.
#include "QObjectUtils.h"

#include <vector>

#include <QtCore/QChildEvent>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <gtest/gtest.h>

#include "Core/ObjectID.h"
#include "Model/Object.h"

namespace {

struct ChildEventRecord
{
    QEvent::Type type;
    QObject* child;
    bool operator==(const ChildEventRecord&) const = default;
};

// Records the child events it receives.
class Recorder : public QObject
{
public:
    using QObject::QObject;
    std::vector<ChildEventRecord> events;

protected:
    void childEvent(QChildEvent* event) override
    {
        if (event->added() || event->removed())
            events.push_back({ event->type(), event->child() });
    }
};

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A parent with the children a, b, c in this order.
struct Siblings
{
    QObjectList Order() const { return parent.children(); }

    Recorder parent;
    QObject* a = new QObject(&parent);
    QObject* b = new QObject(&parent);
    QObject* c = new QObject(&parent);
};

class QObjectUtilsSetParentTest : public testing::Test, public Siblings
{
};

TEST(QObjectUtilsSetParentTableTest, MovesAChildAmongItsSiblings)
{
    struct Case
    {
        int child; // 0, 1, 2 for a, b, c.
        int index;
        std::vector<int> expected;
    } cases[] = {
        { 0, 2, { 1, 2, 0 } },
        { 2, 0, { 2, 0, 1 } },
        { 0, 5, { 1, 2, 0 } }, // Past the end appends.
        { 0, -1, { 1, 2, 0 } },
        { 2, -2, { 0, 2, 1 } }, // Before the last other child.
        { 2, -9, { 2, 0, 1 } },
    };
    for (const Case& testCase : cases) {
        Siblings siblings;
        const QObject* kids[] = { siblings.a, siblings.b, siblings.c };
        siblings.parent.events.clear();
        QObjectUtils::SetParent(
            const_cast<QObject*>(kids[testCase.child]), &siblings.parent, testCase.index);
        QObjectList expected;
        for (int kid : testCase.expected)
            expected.append(const_cast<QObject*>(kids[kid]));
        EXPECT_EQ(siblings.Order(), expected) << "index " << testCase.index;
        EXPECT_EQ(siblings.parent.events.size(), 2u) << "removed and added again";
    }
}

TEST_F(QObjectUtilsSetParentTest, AChildAlreadyInPlaceChangesNothingAndSendsNoEvent)
{
    parent.events.clear();
    QObjectUtils::SetParent(b, &parent, 1);
    EXPECT_EQ(Order(), (QObjectList { a, b, c }));
    EXPECT_TRUE(parent.events.empty());

    QObjectUtils::SetParent(b, &parent, 5);
    EXPECT_EQ(Order(), (QObjectList { a, c, b }));
}

TEST_F(QObjectUtilsSetParentTest, MovingToAnotherParentSendsRemovedThenAdded)
{
    Recorder other;
    QObject* x = new QObject(&other);
    QObject* y = new QObject(&other);
    other.events.clear();
    parent.events.clear();

    QObjectUtils::SetParent(a, &other, 0);

    EXPECT_EQ(a->parent(), &other);
    EXPECT_EQ(other.children(), (QObjectList { a, x, y }));
    EXPECT_EQ(Order(), (QObjectList { b, c }));
    EXPECT_EQ(parent.events, (std::vector<ChildEventRecord> { { QEvent::ChildRemoved, a } }));
    EXPECT_EQ(other.events, (std::vector<ChildEventRecord> { { QEvent::ChildAdded, a } }));
}

TEST_F(QObjectUtilsSetParentTest, AParentlessObjectIsInsertedAndANullParentDetaches)
{
    QObject* loose = new QObject();
    QObjectUtils::SetParent(loose, &parent, 1);
    EXPECT_EQ(Order(), (QObjectList { a, loose, b, c }));

    QObjectUtils utils;
    utils.setParent(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(Order(), (QObjectList { a, b, c }));
    utils.setParent(loose, &parent);
    EXPECT_EQ(Order(), (QObjectList { a, b, c, loose }));
    EXPECT_EQ(utils.parent(loose), &parent);
    EXPECT_EQ(utils.parent(nullptr), nullptr);
}

TEST_F(QObjectUtilsSetParentTest, ParentDeletingItsChildrenKeepsItsListIntact)
{
    // A child that moves another child away while the parent deletes them:
    // the parent's list must not shift under its own walk.
    auto* host = new QObject();
    auto* mover = new QObject(host);
    auto* moved = new QObject(host);
    QObject keeper;
    QPointer<QObject> guard = moved;
    QObject::connect(
        mover, &QObject::destroyed, [&] { QObjectUtils::SetParent(moved, &keeper, 0); });

    delete host;

    EXPECT_FALSE(guard.isNull());
    EXPECT_EQ(keeper.children(), (QObjectList { moved }));
}

TEST(QObjectUtilsTest, DeleteLaterRespectsModelObjects)
{
    QObjectUtils utils;
    auto* model_object = new Orvo::Object();
    const base::UnguessableToken id = model_object->id();
    QPointer<QObject> model_guard = model_object;
    QPointer<QObject> plain = new QObject();

    utils.deleteLater(model_object);
    utils.deleteLater(plain);
    utils.deleteLater(nullptr);

    EXPECT_EQ(Orvo::internal::LookupObjectIDImpl(id), nullptr) << "destroySoon ran at once";
    EXPECT_FALSE(model_guard.isNull());
    EXPECT_FALSE(plain.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(model_guard.isNull());
    EXPECT_TRUE(plain.isNull());
}

TEST(QObjectUtilsDeathTest, CircularHierarchiesAndNullObjectsStopTheProcess)
{
    QObject root;
    QObject* child = new QObject(&root);
    QObject* grandchild = new QObject(child);
    QObjectUtils utils;
    EXPECT_DEATH(
        QObjectUtils::SetParent(&root, &root, 0), "setParent would result in circular heirarchy.");
    EXPECT_DEATH(
        utils.setParent(&root, grandchild), "setParent would result in circular heirarchy.");
    EXPECT_DEATH(utils.setParent(nullptr, &root), "Check failed: object");
}

} // namespace
