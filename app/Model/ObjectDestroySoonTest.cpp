// Copyright Orvo Studio authors.
#include "Model/Object.h"

#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <gtest/gtest.h>

#include "Core/DestroySoonHelper.h"
#include "Core/ObjectID.h"
#include "Model/Effect.h"

namespace Orvo {
namespace {

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Deferred deletion needs an application object.
class ObjectDestroySoonTest : public testing::Test
{
protected:
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
};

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

TEST_F(ObjectDestroySoonTest, NoIdentifierOfTheSubtreeResolvesAndTheObjectsLiveUntilTheLoopRuns)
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

TEST_F(ObjectDestroySoonTest, AnEffectOnItsOwnIsDetachedAndDeletedLater)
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

TEST_F(ObjectDestroySoonTest, IdentifiersAreFreeForARecreatedObject)
{
    auto* original = new Object();
    const base::UnguessableToken id = original->id();
    original->destroySoon();

    Object recreated(id);

    EXPECT_EQ(Object::GetObjectWithId(id), &recreated);
    RunDeferredDeletes();
    EXPECT_EQ(Object::GetObjectWithId(id), &recreated);
}

TEST_F(ObjectDestroySoonTest, ItsIdentifierFindsItAndReadsAsText)
{
    Object object;
    Effect effect;
    const base::UnguessableToken id = object.id();

    EXPECT_EQ(Object::GetObjectWithId(id), &object);
    EXPECT_EQ(Object::GetObjectWithId(effect.id()), nullptr);
    EXPECT_EQ(object.idString().toStdString(), ObjectIDToDebugString(id));
}

} // namespace
} // namespace Orvo

#include "ObjectDestroySoonTest.moc"
