// Copyright Orvo Studio authors.
#pragma once

// The QML singleton `ValueTypeFactory` of module Orvo: builds the module's
// constructible value types for QML documents. This Qt cannot construct a
// value type with `new`, so where a document would write
// `new Orvo.error(message)` it writes `Orvo.ValueTypeFactory.error(message)`
// and gets the same value.
//
// It builds `error` and `radii`; `captureDeviceMetrics` joins when the
// capture code's metrics record exists.
//
// Threading: the engine's thread.
// Ownership: each engine makes its own with the default constructor and
// deletes it with itself; it holds no state.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "ErrorForeignValueType.h"
#include "Model/CornerRadii.h"
#include "streamcore/error.h"

#include "streamcore/capture/capture_device_metrics.h"

namespace Orvo {

class ValueTypeFactory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ValueTypeFactory();
    ~ValueTypeFactory() override;

    // As the `error` value's constructor: see ErrorForeignValueType.
    Q_INVOKABLE streamcore::Error error(const QString& message) const;
    // The `radii` value with four equal corners, or with each corner given
    // (top-left, top-right, bottom-left, bottom-right).
    Q_INVOKABLE Orvo::CornerRadii radii(double radius) const;
    Q_INVOKABLE Orvo::CornerRadii radii(
        double topLeft, double topRight, double bottomLeft, double bottomRight) const;
    // An empty `captureDeviceMetrics` value: durations and counts 0.
    Q_INVOKABLE streamcore::CaptureDeviceMetrics captureDeviceMetrics() const;
};

} // namespace Orvo
