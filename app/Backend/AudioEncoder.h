// Copyright Orvo Studio authors.
#pragma once

// One running shared AAC encoder over the audio encoder frame sink.
//
// A changed bitrate reaches the running encoder (coalesced as every option
// change); the other options take effect at the entry's next activation.
// Its only error is the synthetic one.
//
// Threading and ownership: as EncoderBase.

#include "Backend/AudioEncoderOptions.h"
#include "Backend/EncoderBase.h"
#include "streamcore/audio_encoder_frame_sink.h"

namespace Orvo {

class AudioEncoder : public EncoderBase<streamcore::AudioEncoderFrameSink, AudioEncoderOptions>
{
public:
    AudioEncoder(EncoderId id, AudioEncoderOptions options, base::RepeatingClosure onStateChanged);
    ~AudioEncoder() override;

    bool IsAudioEncoder() const override { return true; }
    EncoderErrorDescription ErrorMessage() const override;

protected:
    streamcore::AudioEncoderFrameSink::Options CreateEncoderFrameSinkOptions(
        ShutdownFlag flag) override;
    void OnReconfigureEncoder() override;
};

} // namespace Orvo
