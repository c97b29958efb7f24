// Copyright Orvo Studio authors.
#pragma once

// The captions service: speech to text over the program audio. It exists
// only while the feature SpeechToText is on (off by default).
//
// It knows its session and whether stop() has run; it recognises no speech
// yet.
//
// Threading: main thread only.
// Ownership: owned by the session (no parent).

#include <QtCore/QObject>

#include "base/feature_list.h"

namespace Orvo {

BASE_DECLARE_FEATURE(kSpeechToText);

class Session;

class SttService : public QObject
{
    Q_OBJECT

public:
    explicit SttService(Session* session);
    ~SttService() override;

    void stop();
    bool isStopped() const { return m_stopped; }

private:
    Session* const m_session;
    bool m_stopped = false;
};

} // namespace Orvo
