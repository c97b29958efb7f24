// Copyright Orvo Studio authors.
#pragma once

// The persisted settings of one video track of an output: the canvas it
// encodes, size, rate, bitrates, encoder kind and tuning, and its stored form
// (version 1; older forms with "useBFrames" are still read).
//
// Guarantees: reading never fails; a missing, mistyped or unknown value
// keeps the default (integers must be JSON integers, reals accept both) and
// an unusable identifier is replaced by a fresh one. Encoder kinds that this
// build cannot run as stored (NVENC, AMD, OpenH264) read as X264. Every
// setter but SetName() runs the change callback after storing.
//
// Threading: main thread only (the reference count is not atomic).
// Ownership: shared by the output description's track list and the track.

#include <QtCore/QString>

#include "Backend/OutputVideoTrack.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace Orvo {

class OutputVideoTrackDescription : public base::RefCounted<OutputVideoTrackDescription>
{
public:
    using VideoSource = OutputVideoTrack::VideoSource;
    using VideoEncoder = OutputVideoTrack::VideoEncoder;
    using LatencyMode = OutputVideoTrack::LatencyMode;
    using VideoCodec = OutputVideoTrack::VideoCodec;
    using EncoderPreset = OutputVideoTrack::EncoderPreset;
    using TuningInfo = OutputVideoTrack::TuningInfo;

    static scoped_refptr<OutputVideoTrackDescription> Create(
        const base::UnguessableToken& id, base::RepeatingClosure changeCallback);
    static scoped_refptr<OutputVideoTrackDescription> CreateFromDict(
        const base::Value::Dict& dict, base::RepeatingClosure changeCallback);

    static constexpr int version() { return 1; }

    const base::UnguessableToken& Id() const { return m_id; }
    const QString& Name() const { return m_name; }
    VideoSource Source() const { return m_source; }
    int ScaledWidth() const { return m_scaledWidth; }
    int ScaledHeight() const { return m_scaledHeight; }
    double OverrideFrameRate() const { return m_overrideFrameRate; }
    int PeakBitrate() const { return m_peakBitrate; }
    int TargetBitrate() const { return m_targetBitrate; }
    double KeyFrameIntervalSeconds() const { return m_keyFrameIntervalSeconds; }
    VideoEncoder Encoder() const { return m_encoder; }
    LatencyMode GetLatencyMode() const { return m_latencyMode; }
    VideoCodec Codec() const { return m_codec; }
    EncoderPreset QualityPreset() const { return m_qualityPreset; }
    int ConsecutiveBFrames() const { return m_consecutiveBFrames; }
    bool AdaptiveQuantization() const { return m_adaptiveQuantization; }
    TuningInfo GetTuningInfo() const { return m_tuningInfo; }

    void SetName(const QString& name);
    void SetSource(VideoSource source);
    void SetScaledWidth(int width);
    void SetScaledHeight(int height);
    void SetOverrideFrameRate(double rate);
    void SetPeakBitrate(int bitrate);
    void SetTargetBitrate(int bitrate);
    void SetKeyFrameIntervalSeconds(double seconds);
    void SetEncoder(VideoEncoder encoder);
    void SetLatencyMode(LatencyMode mode);
    void SetCodec(VideoCodec codec);
    void SetQualityPreset(EncoderPreset preset);
    void SetConsecutiveBFrames(int count);
    void SetAdaptiveQuantization(bool enabled);
    void SetTuningInfo(TuningInfo tuning);

    base::Value::Dict toDict(bool withId) const;

private:
    friend class base::RefCounted<OutputVideoTrackDescription>;
    OutputVideoTrackDescription(const base::UnguessableToken& id, base::RepeatingClosure cb);
    ~OutputVideoTrackDescription();

    // Stores `value` in `field` and runs the change callback.
    template <typename T>
    void Store(T& field, T value)
    {
        field = value;
        m_changeCallback.Run();
    }

    const base::UnguessableToken m_id;
    QString m_name;
    VideoSource m_source = VideoSource::HORIZONTAL;
    int m_scaledWidth = -1;
    int m_scaledHeight = -1;
    double m_overrideFrameRate = -1.0;
    int m_peakBitrate = 0;
    int m_targetBitrate = 4000000;
    int m_consecutiveBFrames = 1;
    double m_keyFrameIntervalSeconds = 2.0;
    VideoEncoder m_encoder = VideoEncoder::X264;
    LatencyMode m_latencyMode = LatencyMode::Realtime;
    VideoCodec m_codec = VideoCodec::H264;
    EncoderPreset m_qualityPreset = EncoderPreset::P3;
    bool m_adaptiveQuantization = false;
    TuningInfo m_tuningInfo = TuningInfo::UltraLowLatency;
    base::RepeatingClosure m_changeCallback;
};

} // namespace Orvo
