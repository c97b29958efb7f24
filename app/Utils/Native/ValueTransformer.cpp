// Copyright Orvo Studio authors.
#include "ValueTransformer.h"

ValueTransformer::ValueTransformer(QObject* parent)
    : QObject(parent)
{
}

void ValueTransformer::setEasing(const QEasingCurve& easing)
{
    if (easing == m_easing)
        return;
    m_easing = easing;
    emit easingChanged();
}

qreal ValueTransformer::transformValue(qreal currentValue) const
{
    return m_easing.valueForProgress(currentValue);
}
