// Copyright Orvo Studio authors.
#pragma once

// Brings up the runtime of the camera effects once the application runs.
//
// The start rule (feature "WindowsCameraEffects", once, never under test)
// and its state change. No camera-effects runtime exists on Linux, so the
// state never passes "starting".
//
// Threading: main thread only.
// Ownership: owned by the application object, made without a parent.

#include <QtCore/QObject>

#include "base/feature_list.h"

namespace Orvo {

BASE_DECLARE_FEATURE(kWindowsCameraEffects);

class NvidiaEffectsRuntimeController : public QObject
{
    Q_OBJECT

public:
    enum class State {
        NotStarted,
        Starting,
    };

    explicit NvidiaEffectsRuntimeController(QObject* parent = nullptr);
    ~NvidiaEffectsRuntimeController() override;

    // Starts once, when the feature is on and the process is not under test.
    void start();
    State state() const { return m_state; }

signals:
    void changed();

private:
    bool m_started = false;
    State m_state = State::NotStarted;
};

} // namespace Orvo
