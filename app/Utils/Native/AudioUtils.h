// Copyright Orvo Studio authors.
#pragma once

// Conversions between decibels and linear gain with a floor of -60 dB: the
// mixer's sliders work in decibels, the tracks in linear gain. Anything at or
// below the floor (and NaN) is silence.
//
// Pure functions; QML singleton AudioUtils of Orvo.Utils.Native.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class AudioUtils : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AudioUtils)
    QML_SINGLETON

public:
    static constexpr double kFloorDb = -60.0;

    explicit AudioUtils(QObject* parent = nullptr);

    // 0 at or below -60 dB, else 10^(db / 20).
    Q_INVOKABLE double decibelsToGain(double db) const;
    // -60 for a gain at or below 0, else 20 log10(gain), never below -60.
    Q_INVOKABLE double gainToDecibels(double input) const;
};

} // namespace Orvo
