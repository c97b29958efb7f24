// Copyright Orvo Studio authors.
#pragma once

// The background effect values of one camera (mode, quality tier, remove
// chairs, threshold, feather, blur strength), each kept inside its range.
// Every effective change emits `changed` once, whichever writer made it; a
// writer also repairs doubles that were out of range.
//
// Threading: main thread only.
// Ownership: embedded in its FrameEffectSettings; no QObject parent.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "base/values.h"

namespace Orvo {

class BackgroundEffectSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by VideoCaptureDevice.frameEffects")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QualityTier quality READ quality WRITE setQuality NOTIFY changed)
    Q_PROPERTY(bool removeChairs READ removeChairs WRITE setRemoveChairs NOTIFY changed)
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold NOTIFY changed)
    Q_PROPERTY(double feather READ feather WRITE setFeather NOTIFY changed)
    Q_PROPERTY(double blurStrength READ blurStrength WRITE setBlurStrength NOTIFY changed)

public:
    enum class Mode : int32_t { Off = 0, RemoveBackground = 1, BlurBackground = 2 };
    Q_ENUM(Mode)
    enum class QualityTier : int32_t { Quality = 0, Balanced = 1, Performance = 2 };
    Q_ENUM(QualityTier)

    struct Values
    {
        Mode mode = Mode::Off;
        QualityTier quality = QualityTier::Quality;
        bool removeChairs = false;
        double threshold = 0.0;
        double feather = 1.0;
        double blurStrength = 0.5;
        friend bool operator==(const Values&, const Values&) = default;
    };

    BackgroundEffectSettings();
    ~BackgroundEffectSettings() override;

    Mode mode() const { return m_values.mode; }
    QualityTier quality() const { return m_values.quality; }
    bool removeChairs() const { return m_values.removeChairs; }
    double threshold() const { return m_values.threshold; }
    double feather() const { return m_values.feather; }
    double blurStrength() const { return m_values.blurStrength; }
    const Values& values() const { return m_values; }
    bool isDefault() const { return m_values == Values {}; }

    void setMode(Mode mode);
    void setQuality(QualityTier quality);
    void setRemoveChairs(bool removeChairs);
    void setThreshold(double threshold);
    void setFeather(double feather);
    void setBlurStrength(double blurStrength);
    void setValues(const Values& values);

    static Values clamped(Values values);

    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(const base::Value::Dict& dict);

signals:
    void changed();

private:
    // Writes one field into a copy of the values and stores the copy, so
    // every writer clamps and notifies as setValues() does.
    template <typename T> void setOne(T Values::*field, T value);

    Values m_values;
};

} // namespace Orvo
