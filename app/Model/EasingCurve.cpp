// Copyright Orvo Studio authors.
#include "Model/EasingCurve.h"

#include <QtCore/QDebug>

namespace Orvo {

namespace {

bool IsAccepted(int value)
{
    return value >= 0 && value <= static_cast<int>(EasingCurve::kLastAcceptedType);
}

} // namespace

EasingCurve::EasingCurve(base::RepeatingCallback<void()> onChanged,
    RestoreContextProvider* provider, base::UnguessableToken id, QObject* parent)
    : Object(SignalToRepeatingClosureMapper::Ptr(
                 new SignalToRepeatingClosureMapper(std::move(onChanged))),
        provider, id, parent)
{
    connect(
        this, &EasingCurve::typeChanged, stateWatcher(), &SignalToRepeatingClosureMapper::notify);
}

EasingCurve::~EasingCurve() = default;

void EasingCurve::setType(Type type)
{
    if (!IsAccepted(static_cast<int>(type))) {
        qWarning() << "Refusing easing type" << static_cast<int>(type) << "beyond the named curves";
        return;
    }
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void EasingCurve::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Object::storeToImpl(dict, withId);
    storeVersion(dict, kVersion);
    dict.Set("type", static_cast<int>(m_type));
}

void EasingCurve::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Object::restoreFromImpl(std::move(context), dict);
    if (!dict.Find("type"))
        return;
    const std::optional<int> stored = dict.FindInt("type");
    setType(stored && IsAccepted(*stored) ? static_cast<Type>(*stored) : Type::Linear);
}

} // namespace Orvo
