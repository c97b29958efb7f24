// Copyright Orvo Studio authors.
#pragma once

// A scene transition: an ordered list of transition effects, a duration, an
// easing curve and a block flag. Each canvas has one, and a scene may hold
// overrides for changes into or out of itself.
//
// Only real configuration changes ask for a save: the program view's writes
// while a transition plays (`value`, an effect's `enabled`, inputs and
// factor) do not. Effects are compared and stored as their configuration,
// which leaves those playback values out.
//
// Stored form (version 1): the base keys, "version", "blockedHint",
// "from", "to", "duration" (ms), "effects" (each effect's configuration,
// "version" 2, "id" when identifiers are kept) and "easingCurve". Keys of
// the wrong type are ignored on restore and the current values kept.
//
// Threading: main thread only.
// Ownership: owns its effects model and its easing curve.

#include <memory>
#include <vector>

#include "Model/EasingCurve.h"
#include "Model/EffectsModel.h"
#include "Model/Object.h"
#include "base/values.h"

namespace Orvo {

class Effect;

// The configuration of a transition effect: its stored form without what
// the program view sets while a transition plays (disabled; for the
// cross-fade, morph, stinger and move kinds also without inputs and with a
// factor of 0).
base::Value::Dict TransitionEffectConfiguration(const Effect& effect);

class Animation : public Object
{
    Q_OBJECT
    Q_PROPERTY(bool blockedHint READ blockedHint WRITE setBlockedHint NOTIFY blockedHintChanged)
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(Orvo::EffectsModel* effects READ effects CONSTANT)
    Q_PROPERTY(Orvo::EasingCurve* easingCurve READ easingCurve CONSTANT)

public:
    static constexpr int kVersion = 1;

    Animation(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    ~Animation() override;

    bool blockedHint() const { return m_blockedHint; }
    void setBlockedHint(bool blocked);
    double from() const { return m_from; }
    void setFrom(double from);
    double to() const { return m_to; }
    void setTo(double to);
    double value() const { return m_value; }
    void setValue(double value);
    double duration() const { return m_duration; }
    void setDuration(double duration);
    EffectsModel* effects() const { return m_effects.get(); }
    EasingCurve* easingCurve() const { return m_easingCurve.get(); }

signals:
    void blockedHintChanged();
    void fromChanged();
    void toChanged();
    void valueChanged();
    void durationChanged();
    // A stored value changed: a save is due.
    void modelDirtied();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    void updateEffectConfigurations();
    void onEffectsModelDirtied();
    void onEffectAtIndexBecameDirty(int index);

    bool m_blockedHint = false;
    double m_from = 0.0;
    double m_to = 1.0;
    double m_value = 1.0;
    double m_duration = 1000.0;
    std::unique_ptr<EffectsModel> m_effects;
    std::vector<base::Value::Dict> m_effectConfigurations;
    std::unique_ptr<EasingCurve> m_easingCurve;
};

} // namespace Orvo
