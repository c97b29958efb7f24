// Copyright Orvo Studio authors.
#include "Model/Animation.h"

#include <QtTest/QSignalSpy>

#include "Core/ScopedObjectPtr.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

class AnimationTest : public test::ModelTest
{
protected:
    scoped_object_ptr<Animation> Create()
    {
        return scoped_object_ptr<Animation>(new Animation(
            base::BindRepeating([](int* saves) { ++*saves; }, &m_saves), &m_services, {}, nullptr));
    }
    base::Value::Dict Stored(const Animation& animation, bool withId = false)
    {
        base::Value::Dict dict;
        animation.storeTo(dict, withId);
        return dict;
    }

    int m_saves = 0;
};

TEST_F(AnimationTest, ANewTransitionIsStoredWithItsDefaults)
{
    scoped_object_ptr<Animation> animation = Create();
    const base::Value::Dict stored = Stored(*animation);
    EXPECT_EQ(stored.FindInt("version"), 1);
    EXPECT_EQ(stored.FindBool("blockedHint"), false);
    EXPECT_EQ(stored.FindDouble("from"), 0.0);
    EXPECT_EQ(stored.FindDouble("to"), 1.0);
    EXPECT_EQ(stored.FindDouble("duration"), 1000.0);
    ASSERT_TRUE(stored.FindList("effects"));
    EXPECT_TRUE(stored.FindList("effects")->empty());
    EXPECT_TRUE(stored.FindDict("easingCurve"));
}

TEST_F(AnimationTest, EffectsAreStoredAsTheirConfigurationNotTheirPlayback)
{
    scoped_object_ptr<Animation> animation = Create();
    base::Value::Dict parameters = test::ParseDict(R"({"factor": 0.4, "inputA": "x", "inputB": "y",
        "softness": 3})");
    Effect* fade = animation->effects()->Append(std::make_unique<Effect>(
        state::EffectType::CompositeFade, std::move(parameters), base::UnguessableToken::Create()));
    fade->setEnabled(true);
    const base::Value::Dict stored = Stored(*animation, /*withId=*/true);
    const base::Value::Dict& effect = (*stored.FindList("effects"))[0].GetDict();
    EXPECT_EQ(effect.FindBool("enabled"), false);
    EXPECT_EQ(effect.FindDouble("factor"), 0.0);
    EXPECT_FALSE(effect.Find("inputA"));
    EXPECT_FALSE(effect.Find("inputB"));
    EXPECT_EQ(effect.FindInt("softness"), 3);
    EXPECT_EQ(effect.FindInt("version"), 2);
    EXPECT_EQ(*effect.FindString("id"), fade->idString().toStdString());

    scoped_object_ptr<Animation> again = Create();
    again->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    ASSERT_EQ(again->effects()->count(), 1);
    EXPECT_EQ(Stored(*again, true), stored);
}

TEST_F(AnimationTest, OnlyConfigurationChangesAskForASave)
{
    scoped_object_ptr<Animation> animation = Create();
    Effect* fade
        = animation->effects()->Append(std::make_unique<Effect>(state::EffectType::CompositeFade,
            test::ParseDict(R"({"softness": 1})"), base::UnguessableToken::Create()));
    QSignalSpy dirtied(animation.get(), &Animation::modelDirtied);
    m_saves = 0;

    animation->setValue(0.5);
    fade->setEnabled(true);
    base::Value::Dict playing = fade->parameters().Clone();
    playing.Set("factor", 0.5);
    playing.Set("inputA", "scene");
    fade->setParameters(std::move(playing));
    EXPECT_EQ(dirtied.count(), 0);
    EXPECT_EQ(m_saves, 0);

    base::Value::Dict edited = fade->parameters().Clone();
    edited.Set("softness", 2);
    fade->setParameters(std::move(edited));
    EXPECT_EQ(dirtied.count(), 1);
    animation->setDuration(500);
    animation->setDuration(500);
    animation->easingCurve()->setType(EasingCurve::Type::Linear);
    EXPECT_EQ(dirtied.count(), 3);
    EXPECT_GE(m_saves, 3);
}

TEST_F(AnimationTest, KeysOfTheWrongTypeKeepTheCurrentValues)
{
    scoped_object_ptr<Animation> animation = Create();
    animation->restoreFrom(test::RecordingRestoreContext::Create(),
        test::ParseDict(R"({"blockedHint": 1, "from": "a", "to": true, "duration": 250,
            "effects": {}, "easingCurve": []})"));
    EXPECT_FALSE(animation->blockedHint());
    EXPECT_EQ(animation->from(), 0.0);
    EXPECT_EQ(animation->to(), 1.0);
    EXPECT_EQ(animation->duration(), 250.0);
    EXPECT_EQ(animation->effects()->count(), 0);
}

} // namespace
} // namespace Orvo
