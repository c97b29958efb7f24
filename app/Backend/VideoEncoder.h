// Copyright Orvo Studio authors.
#pragma once

// One running shared video encoder over the video encoder frame sink: turns
// the track settings into sink options (bitrate mode, frame rate capped at
// 60, canvas size unless scaled, key frames unless a synchronizer schedules
// them), applies changed settings to the running encoder, words the sink's
// error codes, and records "encodeStarted" / "encodeStopped".
//
// Threading and ownership: as EncoderBase.

#include "Backend/EncoderBase.h"
#include "Backend/VideoEncoderOptions.h"
#include "streamcore/video_encoder_frame_sink.h"

namespace Orvo {

class VideoEncoder : public EncoderBase<streamcore::VideoEncoderFrameSink, VideoEncoderOptions>
{
public:
    VideoEncoder(EncoderId id, VideoEncoderOptions options, base::RepeatingClosure onStateChanged);
    ~VideoEncoder() override;

    bool IsAudioEncoder() const override { return false; }
    EncoderErrorDescription ErrorMessage() const override;

    // The frame sink's options for `options` of encoder `id`, without the
    // callbacks and the shutdown flag.
    static streamcore::VideoEncoderFrameSink::Options SinkOptionsFor(
        EncoderId id, const VideoEncoderOptions& options);

protected:
    streamcore::VideoEncoderFrameSink::Options CreateEncoderFrameSinkOptions(
        ShutdownFlag flag) override;
    void OnReconfigureEncoder() override;
};

} // namespace Orvo
