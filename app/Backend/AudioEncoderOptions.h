// Copyright Orvo Studio authors.
#pragma once

// The settings by which audio tracks share an encoder: tracks whose records
// are equal (every field; the provider and the muxer by identity) get one.

#include "Backend/OutputAudioTrack.h"
#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "base/values.h"
#include "streamcore/muxer.h"

namespace Orvo {

struct AudioEncoderOptions {
    OutputAudioTrackSource::Source source = OutputAudioTrackSource::Source::Source0;
    scoped_refptr<OutputAudioTrackSourceProvider> sourceProvider;
    OutputAudioTrack::AudioCodec codec = OutputAudioTrack::AudioCodec::AAC;
    int bitrate = 0;
    streamcore::Muxer* muxer = nullptr; // Not owned.

    friend bool operator==(const AudioEncoderOptions& a, const AudioEncoderOptions& b)
    {
        return a.source == b.source && a.sourceProvider.get() == b.sourceProvider.get()
            && a.codec == b.codec && a.bitrate == b.bitrate && a.muxer == b.muxer;
    }

    // For error reports: "audio_source", "codec", "bitrate".
    base::Value::Dict ToDictForDebug() const;
};

} // namespace Orvo
