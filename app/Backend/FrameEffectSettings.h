// Copyright Orvo Studio authors.
#pragma once

// The frame effects of one camera: one set of background effect settings,
// whose changes it forwards as `changed`. Stored under the camera's
// "frameEffects" key; nothing is written while every value is at its
// default.
//
// Threading: main thread only.
// Ownership: held by value by its VideoCaptureDevice.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "Backend/BackgroundEffectSettings.h"
#include "base/values.h"

namespace Orvo {

class FrameEffectSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by VideoCaptureDevice")
    Q_PROPERTY(Orvo::BackgroundEffectSettings* background READ background CONSTANT)

public:
    explicit FrameEffectSettings(QObject* parent = nullptr);
    ~FrameEffectSettings() override;

    BackgroundEffectSettings* background() { return &m_background; }
    const BackgroundEffectSettings& backgroundSettings() const { return m_background; }

    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(const base::Value::Dict& dict);

signals:
    void changed();

private:
    BackgroundEffectSettings m_background;
};

} // namespace Orvo
