// Copyright Orvo Studio authors.
#pragma once

// Maps a progress value through an easing curve, for QML animations driven
// by hand (scrubbing, transitions previews). The curve is linear until set.
//
// QML element ValueTransformer of Orvo.Utils.Native. GUI thread only.

#include <QtCore/QEasingCurve>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class ValueTransformer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)

public:
    explicit ValueTransformer(QObject* parent = nullptr);

    QEasingCurve easing() const { return m_easing; }
    void setEasing(const QEasingCurve& easing);

    // The curve's value at `currentValue`, clamped to progress 0..1.
    Q_INVOKABLE qreal transformValue(qreal currentValue) const;

signals:
    void easingChanged();

private:
    QEasingCurve m_easing;
};
