// Copyright Orvo Studio authors.
#include "Core/DestroySoonHelper.h"

#include <memory>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <gtest/gtest.h>

#include "Core/ObjectID.h"
#include "Core/ScopedObjectPtr.h"
#include "Core/TestIdentifiedObject.h"

namespace Orvo {
namespace {

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(DestroySoonHelperTest, EveryIdentifiedObjectOfTheSubtreeIsDetachedOnceAndLivesUntilTheLoopRuns)
{
    auto* root = new TestIdentifiedObject();
    auto* child = new TestIdentifiedObject({}, root);
    // Identified objects below a plain QObject are found as well.
    auto* plain = new QObject(child);
    auto* below_plain = new TestIdentifiedObject({}, plain);
    const std::vector<TestIdentifiedObject*> identified = { root, child, below_plain };
    std::vector<base::UnguessableToken> ids;
    std::vector<QPointer<QObject>> guards = { plain };
    for (TestIdentifiedObject* object : identified) {
        ids.push_back(object->id());
        guards.emplace_back(object);
    }

    DestroySoonHelper::DestroySoon(root);

    for (const base::UnguessableToken& id : ids)
        EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    for (TestIdentifiedObject* object : identified)
        EXPECT_EQ(object->detaches, 1) << object;
    // Only the object handed over is the root of what goes.
    EXPECT_EQ(root->rootDetaches, 1);
    EXPECT_EQ(child->rootDetaches, 0);
    EXPECT_EQ(below_plain->rootDetaches, 0);
    for (const QPointer<QObject>& guard : guards)
        EXPECT_FALSE(guard.isNull()) << "deleted before the event loop ran";
    RunDeferredDeletes();
    for (const QPointer<QObject>& guard : guards)
        EXPECT_TRUE(guard.isNull());
}

TEST(DestroySoonHelperTest, APlainObjectIsDeletedLaterAndNullIsIgnored)
{
    QPointer<QObject> plain = new QObject();
    DestroySoonHelper::DestroySoon(plain);
    DestroySoonHelper::DestroySoon(nullptr);
    EXPECT_FALSE(plain.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(plain.isNull());
}

TEST(DestroySoonHelperTest, ScopedObjectPtrDestroysSoonAndReleaseKeeps)
{
    scoped_object_ptr<TestIdentifiedObject> owner(new TestIdentifiedObject());
    QPointer<TestIdentifiedObject> guard = owner.get();
    const base::UnguessableToken id = owner->id();

    owner.reset();

    EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    EXPECT_FALSE(guard.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(guard.isNull());

    scoped_object_ptr<TestIdentifiedObject> kept(new TestIdentifiedObject());
    std::unique_ptr<TestIdentifiedObject> released(kept.release());
    EXPECT_EQ(released->detaches, 0);
    EXPECT_NE(released->id(), base::UnguessableToken());
}

} // namespace
} // namespace Orvo
