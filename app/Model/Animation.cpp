// Copyright Orvo Studio authors.
#include "Model/Animation.h"

#include <cmath>

#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "SignalToRepeatingClosureMapper.h"
#include "base/check.h"

namespace Orvo {
namespace {

bool Differs(double a, double b) { return a != b || std::isnan(a) || std::isnan(b); }

bool IsTransitionKind(state::EffectType type)
{
    switch (type) {
    case state::EffectType::CompositeFade:
    case state::EffectType::CompositeMorph:
    case state::EffectType::Stinger:
    case state::EffectType::Move:
        return true;
    default:
        return false;
    }
}

} // namespace

base::Value::Dict TransitionEffectConfiguration(const Effect& effect)
{
    base::Value::Dict configuration;
    effect.storeTo(configuration, /*includeId=*/false);
    configuration.Set("enabled", false);
    if (IsTransitionKind(effect.type())) {
        configuration.Remove("inputA");
        configuration.Remove("inputB");
        configuration.Set("factor", 0.0);
    }
    if (effect.type() == state::EffectType::Stinger)
        configuration.Remove("inputStinger");
    return configuration;
}

Animation::Animation(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
    : Object(SignalToRepeatingClosureMapper::Ptr(new SignalToRepeatingClosureMapper(onChanged)),
        provider, id, parent)
    , m_effects(std::make_unique<EffectsModel>())
    , m_easingCurve(std::make_unique<EasingCurve>(
          std::move(onChanged), provider, base::UnguessableToken(), nullptr))
{
    for (auto signal : { &Animation::blockedHintChanged, &Animation::fromChanged,
             &Animation::toChanged, &Animation::durationChanged })
        connect(this, signal, this, &Animation::modelDirtied);
    connect(m_effects.get(), &EffectsModel::modelDirtied, this, &Animation::onEffectsModelDirtied);
    connect(m_effects.get(), &EffectsModel::effectAtIndexBecameDirty, this,
        &Animation::onEffectAtIndexBecameDirty);
    connect(m_easingCurve.get(), &EasingCurve::typeChanged, this, &Animation::modelDirtied);
    connect(
        this, &Animation::modelDirtied, stateWatcher(), &SignalToRepeatingClosureMapper::notify);
}

Animation::~Animation()
{
    m_easingCurve.reset();
    m_effectConfigurations.clear();
    m_effects.reset();
}

void Animation::setBlockedHint(bool blocked)
{
    if (m_blockedHint == blocked)
        return;
    m_blockedHint = blocked;
    emit blockedHintChanged();
}

void Animation::setFrom(double from)
{
    if (!Differs(m_from, from))
        return;
    m_from = from;
    emit fromChanged();
}

void Animation::setTo(double to)
{
    if (!Differs(m_to, to))
        return;
    m_to = to;
    emit toChanged();
}

void Animation::setValue(double value)
{
    if (!Differs(m_value, value))
        return;
    m_value = value;
    emit valueChanged();
}

void Animation::setDuration(double duration)
{
    if (!Differs(m_duration, duration))
        return;
    m_duration = duration;
    emit durationChanged();
}

void Animation::updateEffectConfigurations()
{
    m_effectConfigurations.clear();
    m_effectConfigurations.reserve(m_effects->count());
    for (int i = 0; i < m_effects->count(); ++i) {
        const Effect* effect = m_effects->get(i);
        CHECK(effect);
        m_effectConfigurations.push_back(TransitionEffectConfiguration(*effect));
    }
}

void Animation::onEffectsModelDirtied()
{
    updateEffectConfigurations();
    emit modelDirtied();
}

void Animation::onEffectAtIndexBecameDirty(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_effectConfigurations.size()) {
        const Effect* effect = m_effects->get(index);
        CHECK(effect);
        base::Value::Dict configuration = TransitionEffectConfiguration(*effect);
        if (configuration == m_effectConfigurations[index])
            return;
        m_effectConfigurations[index] = std::move(configuration);
        emit modelDirtied();
        return;
    }
    onEffectsModelDirtied();
}

void Animation::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Object::storeToImpl(dict, withId);
    storeVersion(dict, kVersion);
    dict.Set("blockedHint", m_blockedHint);
    dict.Set("from", m_from);
    dict.Set("to", m_to);
    dict.Set("duration", m_duration);
    base::Value::List effects;
    for (int i = 0; i < m_effects->count(); ++i) {
        const Effect* effect = m_effects->get(i);
        CHECK(effect);
        base::Value::Dict stored = TransitionEffectConfiguration(*effect);
        stored.Set("version", Effect::kVersion);
        if (withId)
            stored.Set("id", effect->idString().toStdString());
        effects.Append(std::move(stored));
    }
    dict.Set("effects", std::move(effects));
    base::Value::Dict easing;
    m_easingCurve->storeTo(easing, withId);
    dict.Set("easingCurve", std::move(easing));
}

void Animation::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Object::restoreFromImpl(context, dict);
    for (const char* key :
        { "version", "blockedHint", "from", "to", "duration", "effects", "easingCurve" })
        keptStoredKeys().Remove(key);
    if (std::optional<bool> blocked = dict.FindBool("blockedHint"))
        setBlockedHint(*blocked);
    if (std::optional<double> from = dict.FindDouble("from"))
        setFrom(*from);
    if (std::optional<double> to = dict.FindDouble("to"))
        setTo(*to);
    if (std::optional<double> duration = dict.FindDouble("duration"))
        setDuration(*duration);
    if (const base::Value::List* effects = dict.FindList("effects"))
        m_effects->restoreFrom(*effects);
    if (const base::Value::Dict* easing = dict.FindDict("easingCurve"))
        m_easingCurve->restoreFrom(context, *easing);
}

} // namespace Orvo
