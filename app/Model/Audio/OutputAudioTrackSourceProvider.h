// Copyright Orvo Studio authors.
#pragma once

// How output audio tracks and audio encoders ask the audio model for one of
// the eight output mixes: its display name, the sink through which its audio
// can be received, and its audio parameters.
//
// Without an audio context an implementation answers an empty name, no sink
// and all-zero parameters.
//
// Threading: main thread only (the reference count is not atomic).
// Ownership: reference-counted; the outputs controller and every audio
// encoder option record hold a reference.

#include <string>

#include "Backend/OutputAudioTrack.h"
#include "base/memory/ref_counted.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captureble_audio_sink.h"

namespace Orvo {

struct AudioSourceSettings
{
    std::string name;
    scoped_refptr<streamcore::CapturebleAudioSink> audioSink;
    media::AudioParameters parameters;
};

class OutputAudioTrackSourceProvider : public base::RefCounted<OutputAudioTrackSourceProvider>
{
public:
    virtual AudioSourceSettings GetSettingsForAudioSource(
        OutputAudioTrackSource::Source source) const = 0;

protected:
    friend class base::RefCounted<OutputAudioTrackSourceProvider>;
    virtual ~OutputAudioTrackSourceProvider() = default;
};

} // namespace Orvo
