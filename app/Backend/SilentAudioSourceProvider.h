// Copyright Orvo Studio authors.
#pragma once

// The output audio sources while no audio mixer delivers any: every one of
// the eight output mixes is silence at 48 kHz stereo, paced by the
// monotonic clock, so every recording and stream carries its audio track
// from its first second.
//
// Threading: main thread (as its interface); the tap itself works on its
// own sequence.
// Ownership: reference counted; holds the one silent tap all mixes share.

#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "streamcore/silent_audio_tap.h"

namespace Orvo {

class SilentAudioSourceProvider : public OutputAudioTrackSourceProvider
{
public:
    SilentAudioSourceProvider();
    AudioSourceSettings GetSettingsForAudioSource(OutputAudioTrackSource::Source source) const override;

private:
    ~SilentAudioSourceProvider() override;
    const scoped_refptr<streamcore::SilentAudioTap> m_tap;
};

} // namespace Orvo
