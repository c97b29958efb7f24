// Copyright Orvo Studio authors.
#pragma once

// The output audio sources the outputs record and stream: the audio mixer's
// output mixes once its engine runs, and until then (or without an audio
// server) silence at 48 kHz stereo, so every recording and stream carries its
// audio track from its first second.
//
// The choice is made each time an output asks, so an output started after
// the engine came up gets the mix, and one started before keeps silence
// until it is restarted.
//
// Threading: main thread (as its interface).
// Ownership: reference counted; holds a reference to both providers.

#include "Model/Audio/OutputAudioTrackSourceProvider.h"

namespace Orvo {

class ProgramAudioSourceProvider : public OutputAudioTrackSourceProvider
{
public:
    ProgramAudioSourceProvider(scoped_refptr<OutputAudioTrackSourceProvider> mixes,
        scoped_refptr<OutputAudioTrackSourceProvider> silence);
    AudioSourceSettings GetSettingsForAudioSource(OutputAudioTrackSource::Source source) const override;

private:
    ~ProgramAudioSourceProvider() override;
    const scoped_refptr<OutputAudioTrackSourceProvider> m_mixes;
    const scoped_refptr<OutputAudioTrackSourceProvider> m_silence;
};

} // namespace Orvo
