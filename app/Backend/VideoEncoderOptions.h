// Copyright Orvo Studio authors.
#pragma once

// The settings by which video tracks share an encoder: tracks whose records
// are equal (every field; doubles by ordinary equality, so a NaN never
// shares; the canvas provider, the synchronizer and the muxer by identity)
// get one.

#include "Backend/OutputVideoTrack.h"
#include "OutputVideoTrackSourceProvider.h"
#include "base/values.h"
#include "streamcore/muxer.h"
#include "streamcore/video_encoder_synchronizer.h"

namespace Orvo {

struct VideoEncoderOptions {
    OutputVideoTrack::VideoSource source = OutputVideoTrack::VideoSource::HORIZONTAL;
    scoped_refptr<OutputVideoTrackSourceProvider> sourceProvider;
    int scaledWidth = -1;
    int scaledHeight = -1;
    double overrideFrameRate = -1.0;
    int peakBitrate = 0;
    int targetBitrate = 4000000;
    double keyFrameIntervalSeconds = 2.0;
    OutputVideoTrack::VideoEncoder encoder = OutputVideoTrack::VideoEncoder::X264;
    OutputVideoTrack::LatencyMode latencyMode = OutputVideoTrack::LatencyMode::Realtime;
    OutputVideoTrack::VideoCodec codec = OutputVideoTrack::VideoCodec::H264;
    OutputVideoTrack::EncoderPreset qualityPreset = OutputVideoTrack::EncoderPreset::P3;
    int consecutiveBFrames = 1;
    bool adaptiveQuantization = false;
    OutputVideoTrack::TuningInfo tuningInfo = OutputVideoTrack::TuningInfo::UltraLowLatency;
    scoped_refptr<streamcore::VideoEncoderSynchronizer> synchronizer;
    streamcore::Muxer* muxer = nullptr; // Not owned.

    friend bool operator==(const VideoEncoderOptions& a, const VideoEncoderOptions& b)
    {
        return a.source == b.source && a.sourceProvider.get() == b.sourceProvider.get()
            && a.scaledWidth == b.scaledWidth && a.scaledHeight == b.scaledHeight
            && a.overrideFrameRate == b.overrideFrameRate && a.peakBitrate == b.peakBitrate
            && a.targetBitrate == b.targetBitrate
            && a.keyFrameIntervalSeconds == b.keyFrameIntervalSeconds && a.encoder == b.encoder
            && a.latencyMode == b.latencyMode && a.codec == b.codec
            && a.qualityPreset == b.qualityPreset && a.consecutiveBFrames == b.consecutiveBFrames
            && a.adaptiveQuantization == b.adaptiveQuantization && a.tuningInfo == b.tuningInfo
            && a.synchronizer.get() == b.synchronizer.get() && a.muxer == b.muxer;
    }

    // For error reports.
    base::Value::Dict ToDictForDebug() const;
};

} // namespace Orvo
