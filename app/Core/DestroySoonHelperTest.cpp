// Copyright Orvo Studio authors.
#include "Core/DestroySoonHelper.h"

#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <gtest/gtest.h>

#include "Core/ObjectID.h"
#include "Core/ScopedObjectPtr.h"
#include "Model/Effect.h"
#include "Model/Object.h"

namespace Orvo {
namespace {

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A group: a model object whose own detach also counts, to show it runs.
class Group : public Object
{
    Q_OBJECT

public:
    using Object::Object;
    int detaches = 0;

protected:
    void onDetachIdRequired() override
    {
        ++detaches;
        Object::onDetachIdRequired();
    }
};

TEST(DestroySoonHelperTest, NoIdentifierOfTheSubtreeResolvesAndTheObjectsLiveUntilTheLoopRuns)
{
    auto* group = new Group();
    auto* layer = new Object({}, group);
    auto* nested_group = new Group({}, layer);
    auto* nested_layer = new Object({}, nested_group);
    auto* effect = new Effect({}, layer);
    auto* nested_effect = new Effect({}, nested_layer);
    auto* plain_child = new QObject(nested_group);
    auto* effect_child_layer = new Object({}, plain_child);
    const std::vector<base::UnguessableToken> ids = {
        group->id(),
        layer->id(),
        nested_group->id(),
        nested_layer->id(),
        effect->id(),
        nested_effect->id(),
        effect_child_layer->id(),
    };
    const std::vector<QPointer<QObject>> guards = {
        group,
        layer,
        nested_group,
        nested_layer,
        effect,
        nested_effect,
        effect_child_layer,
    };

    DestroySoonHelper::DestroySoon(group);

    for (const base::UnguessableToken& id : ids)
        EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    for (const QPointer<QObject>& guard : guards)
        EXPECT_FALSE(guard.isNull()) << "deleted before the event loop ran";
    EXPECT_EQ(group->detaches, 1);
    EXPECT_EQ(nested_group->detaches, 1);
    RunDeferredDeletes();
    for (const QPointer<QObject>& guard : guards)
        EXPECT_TRUE(guard.isNull());
}

TEST(DestroySoonHelperTest, AnEffectOnItsOwnIsDetachedAndDeletedLater)
{
    QPointer<Effect> effect = new Effect();
    const base::UnguessableToken id = effect->id();

    DestroySoonHelper::DestroySoon(effect);
    DestroySoonHelper::DestroySoon(nullptr);

    EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    EXPECT_FALSE(effect.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(effect.isNull());
}

TEST(DestroySoonHelperTest, IdentifiersAreFreeForARecreatedObject)
{
    auto* original = new Object();
    const base::UnguessableToken id = original->id();
    original->destroySoon();

    Object recreated(id);

    EXPECT_EQ(Object::GetObjectWithId(id), &recreated);
    RunDeferredDeletes();
    EXPECT_EQ(Object::GetObjectWithId(id), &recreated);
}

TEST(DestroySoonHelperTest, ScopedObjectPtrDestroysSoonAndReleaseKeeps)
{
    scoped_object_ptr<Object> owner(new Object());
    QPointer<Object> guard = owner.get();
    const base::UnguessableToken id = owner->id();

    owner.reset();

    EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    EXPECT_FALSE(guard.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(guard.isNull());

    scoped_object_ptr<Object> kept(new Object());
    std::unique_ptr<Object> released(kept.release());
    EXPECT_NE(released->id(), base::UnguessableToken());
}

TEST(DestroySoonHelperDeathTest, ModelObjectsRefuseOtherDeferredDeletion)
{
    EXPECT_DEATH(
        {
            auto* object = new Object();
            object->deleteLater();
            RunDeferredDeletes();
        },
        "Object::destroySoon\\(\\) was not called before deferred delete. ");
}

TEST(DestroySoonHelperDeathTest, AnObjectHandedToDestroySoonHandsOutNoIdentifier)
{
    auto* object = new Object();
    object->setName("Camera");
    object->destroySoon();
    EXPECT_DEATH(object->id(), "Attempting to rebind an ID on a destroyed object Camera");
    RunDeferredDeletes();
}

} // namespace
} // namespace Orvo

#include "DestroySoonHelperTest.moc"
