// Copyright Orvo Studio authors.
#pragma once

// The QML wrapper of the audio graph: a list model of its nodes, and the
// gain of the monitor (listening) output.
//
// It has no nodes yet (no audio graph); the monitor gain is kept as a value:
// fadeMonitorOutputTo() sets its target at once, clamped to 0..1, and
// remembers the fade time asked for.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; does not own the platform's
// audio context, which outlives it.

#include <QtCore/QAbstractListModel>

#include "base/functional/callback.h"

namespace blink {
class AudioContext;
}

namespace Orvo {

class RestoreContextProvider;
class UserPrefs;

class AudioContext : public QAbstractListModel
{
    Q_OBJECT

public:
    AudioContext(blink::AudioContext* audioContext, base::RepeatingClosure saveClosure,
                 RestoreContextProvider* restoreContextProvider, QObject* parent);
    ~AudioContext() override;

    void Initialize(UserPrefs* userPrefs);
    // The preferences Initialize() was given, or null before it ran.
    UserPrefs* userPrefs() const { return m_userPrefs; }
    int builtinNodeCount() const { return 0; }
    // Ramps the monitor output gain to `level` (clamped to 0..1) over
    // `milliseconds`.
    void fadeMonitorOutputTo(float level, int milliseconds);

    float monitorOutputLevel() const { return m_monitorLevel; }
    int lastFadeMilliseconds() const { return m_lastFadeMilliseconds; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    blink::AudioContext* const m_audioContext;
    base::RepeatingClosure m_saveClosure;
    RestoreContextProvider* const m_restoreContextProvider;
    UserPrefs* m_userPrefs = nullptr;
    float m_monitorLevel = 1.0f;
    int m_lastFadeMilliseconds = 0;
};

} // namespace Orvo
