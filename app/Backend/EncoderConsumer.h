// Copyright Orvo Studio authors.
#pragma once

// What an encoders controller tells a consumer of a shared encoder (an
// output track): its encoder moved to another id, its encoder's options were
// changed for all its consumers, or its encoder failed.
//
// Threading: main thread only; calls may come while the consumer is itself
// calling into the controller (a consumer that stops its output on an error
// marks itself inactive during the call).

#include <QtCore/QString>

namespace Orvo {

using EncoderId = int32_t;

class EncoderConsumer
{
public:
    explicit EncoderConsumer(bool hidden = false)
        : m_hidden(hidden)
    {
    }
    virtual ~EncoderConsumer() = default;

    // Preset outputs' tracks are hidden from the encoder view.
    bool IsHidden() const { return m_hidden; }

    virtual void OnEncoderIdChanged() = 0;
    virtual void OnEncoderOptionsReconfigured() = 0;
    virtual void OnEncoderError(QString message) = 0;

private:
    const bool m_hidden;
};

} // namespace Orvo
