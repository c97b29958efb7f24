// Copyright Orvo Studio authors.
#include "Backend/ProgramAudioSourceProvider.h"

namespace Orvo {

ProgramAudioSourceProvider::ProgramAudioSourceProvider(
    scoped_refptr<OutputAudioTrackSourceProvider> mixes,
    scoped_refptr<OutputAudioTrackSourceProvider> silence)
    : m_mixes(std::move(mixes))
    , m_silence(std::move(silence))
{
}

ProgramAudioSourceProvider::~ProgramAudioSourceProvider() = default;

AudioSourceSettings ProgramAudioSourceProvider::GetSettingsForAudioSource(
    OutputAudioTrackSource::Source source) const
{
    if (m_mixes) {
        AudioSourceSettings mix = m_mixes->GetSettingsForAudioSource(source);
        if (mix.audioSink && mix.parameters.IsValid())
            return mix;
    }
    return m_silence->GetSettingsForAudioSource(source);
}

} // namespace Orvo
