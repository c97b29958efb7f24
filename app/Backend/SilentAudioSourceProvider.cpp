// Copyright Orvo Studio authors.
#include "Backend/SilentAudioSourceProvider.h"

#include <QtCore/QMetaEnum>

namespace Orvo {

SilentAudioSourceProvider::SilentAudioSourceProvider()
    : m_tap(base::MakeRefCounted<streamcore::SilentAudioTap>())
{
}

SilentAudioSourceProvider::~SilentAudioSourceProvider() = default;

AudioSourceSettings SilentAudioSourceProvider::GetSettingsForAudioSource(
    OutputAudioTrackSource::Source source) const
{
    const char* key = QMetaEnum::fromType<OutputAudioTrackSource::Source>().valueToKey(
        static_cast<int>(source));
    return { key ? key : "", m_tap, streamcore::SilentAudioTap::Parameters() };
}

} // namespace Orvo
