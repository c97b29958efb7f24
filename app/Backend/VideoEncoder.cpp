// Copyright Orvo Studio authors.
#include "Backend/VideoEncoder.h"

#include <cmath>
#include <limits>

#include <QtCore/QJsonObject>

#include "Model/EnumText.h"
#include "UserActions.h"
#include "base/json/values_util.h"

namespace Orvo {

namespace {

// Microseconds, saturated to the 64-bit range; a NaN gives 0.
base::TimeDelta SaturatedMicroseconds(double microseconds)
{
    if (std::isnan(microseconds))
        return base::TimeDelta();
    constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (microseconds >= kMax)
        return base::TimeDelta::Max();
    if (microseconds <= -kMax)
        return base::TimeDelta::Min();
    return base::Microseconds(static_cast<int64_t>(microseconds));
}

media::VideoCodec ToMediaCodec(OutputVideoTrack::VideoCodec codec)
{
    switch (codec) {
    case OutputVideoTrack::VideoCodec::H265:
        return media::VideoCodec::kHEVC;
    case OutputVideoTrack::VideoCodec::AV1:
        return media::VideoCodec::kAV1;
    case OutputVideoTrack::VideoCodec::H264:
        break;
    }
    return media::VideoCodec::kH264;
}

} // namespace

base::Value::Dict VideoEncoderOptions::ToDictForDebug() const
{
    base::Value::Dict dict;
    dict.Set("video_source", EnumKeyText(source));
    dict.Set("scaled_width", scaledWidth);
    dict.Set("scaled_height", scaledHeight);
    dict.Set("override_frame_rate", overrideFrameRate);
    dict.Set("peak_bitrate", peakBitrate);
    dict.Set("target_bitrate", targetBitrate);
    dict.Set("key_frame_interval_seconds", keyFrameIntervalSeconds);
    dict.Set("encoder", EnumKeyText(encoder));
    dict.Set("latency_mode", EnumKeyText(latencyMode));
    dict.Set("codec", EnumKeyText(codec));
    dict.Set("quality_preset", EnumKeyText(qualityPreset));
    dict.Set("consecutive_b_frames", consecutiveBFrames);
    dict.Set("adaptive_quantization", adaptiveQuantization);
    dict.Set("tuning_info", EnumKeyText(tuningInfo));
    dict.Set("synchronizer",
        synchronizer ? base::UnguessableTokenToValue(synchronizer->Id()) : base::Value("null"));
    return dict;
}

VideoEncoder::VideoEncoder(
    EncoderId id, VideoEncoderOptions options, base::RepeatingClosure onStateChanged)
    : EncoderBase(id, std::move(options), std::move(onStateChanged))
{
    const char* encoderKey = QMetaEnum::fromType<OutputVideoTrack::VideoEncoder>().valueToKey(
        static_cast<int>(InitialOptions().encoder));
    RecordInteraction(u"encodeStarted",
        QJsonObject { { "encoder", QString::fromLatin1(encoderKey ? encoderKey : "") },
            { "encode_id", id },
            { "vertical", InitialOptions().source == OutputVideoTrack::VideoSource::VERTICAL } });
}

VideoEncoder::~VideoEncoder()
{
    RecordInteraction(u"encodeStopped",
        QJsonObject { { "encode_id", Id() },
            { "vertical", CurrentOptions().source == OutputVideoTrack::VideoSource::VERTICAL } });
}

EncoderErrorDescription VideoEncoder::ErrorMessage() const
{
    CHECK(Error().has_value());
    using E = streamcore::VideoEncoderFrameSink::EncoderError;
    switch (*Error()) {
    case E::kTooManyFailedEncodes:
        return { QStringLiteral("Too many video frame encodes failed in a row."), false };
    case E::kEncodeTimedOut:
        return { QStringLiteral("Frame encoding is taking too long and has timed out."), false };
    case E::kInitializationFailed:
        return { QStringLiteral("Encoder failed to initialize for an unknown reason."), true };
    case E::kSynchronizerShutDown:
        return { QStringLiteral("Encoder failed to initialize due to shutdown synchronizer."), true };
    case E::kHardwareDriverError:
        return { QStringLiteral("Encoder encountered a hardware driver error."), true };
    case E::kBadState:
        return { QStringLiteral("Encoder got into a bad state for an unknown reason."), true };
    case E::kUnsupportedCodec:
        return { QStringLiteral("Unsupported codec \"%0\" requested.")
                     .replace(QStringLiteral("%0"),
                         QString::fromStdString(EnumKeyText(CurrentOptions().codec))),
            true };
    case E::kSyntheticError:
        break;
    }
    return { QStringLiteral("Encoder errored due to synthetic error."), false };
}

streamcore::VideoEncoderFrameSink::Options VideoEncoder::SinkOptionsFor(
    EncoderId id, const VideoEncoderOptions& o)
{
    const VideoSourceSettings settings = o.sourceProvider
        ? o.sourceProvider->GetSettingsForVideoSource(o.source)
        : VideoSourceSettings();

    streamcore::VideoEncoder::Options encoder;
    encoder.source_encoder_id = id;
    encoder.bitrate = o.peakBitrate != 0
        ? media::Bitrate::VariableBitrate(static_cast<uint32_t>(o.targetBitrate),
              static_cast<uint32_t>(o.peakBitrate))
        : media::Bitrate::ConstantBitrate(static_cast<uint32_t>(o.targetBitrate));
    double rate = o.overrideFrameRate > 0 ? o.overrideFrameRate : settings.frameRate;
    // Encoders are not offered more than 60 frames per second.
    rate = std::isnan(rate) ? 60.0 : std::min(rate, 60.0);
    encoder.frame_interval = rate == 0 ? base::TimeDelta::Max()
                                       : SaturatedMicroseconds(std::trunc(1000000.0 / rate));
    const int width = o.scaledWidth > 0 ? o.scaledWidth : std::max(settings.size.width(), 0);
    const int height = o.scaledHeight > 0 ? o.scaledHeight : std::max(settings.size.height(), 0);
    encoder.frame_size = gfx::Size(width, height);
    if (o.synchronizer)
        encoder.keyframe_interval.reset();
    else
        encoder.keyframe_interval = SaturatedMicroseconds(o.keyFrameIntervalSeconds * 1000000.0);
    encoder.codec = ToMediaCodec(o.codec);
    encoder.latency_mode = static_cast<streamcore::VideoEncoder::LatencyMode>(o.latencyMode);
    encoder.scalability_mode.reset();
    encoder.quality_preset = static_cast<streamcore::VideoEncoder::QualityPreset>(o.qualityPreset);
    encoder.consecutive_b_frames = o.consecutiveBFrames != 0 ? 1 : 0;
    encoder.adaptive_quantization = o.adaptiveQuantization;
    encoder.tuning_info = static_cast<streamcore::VideoEncoder::TuningInfo>(o.tuningInfo);

    streamcore::VideoEncoderFrameSink::Options options;
    options.frame_sink = settings.frameSink;
    options.frame_source_id = settings.frameSourceId;
    options.synchronizer = o.synchronizer;
    options.video_encoder_options = encoder;
    options.video_codec = encoder.codec;
    options.encoder_type = static_cast<streamcore::VideoEncoder::EncoderType>(o.encoder);
    options.max_encodes_in_progress = 11;
    options.excess_frames_timeout = base::Seconds(10);
    options.max_consecutive_encode_failures = 120;
    options.muxer = o.muxer;
    options.muxer_id = ::IdType<streamcore::Muxer>::FromUnsafeValue(id);
    return options;
}

streamcore::VideoEncoderFrameSink::Options VideoEncoder::CreateEncoderFrameSinkOptions(
    ShutdownFlag flag)
{
    streamcore::VideoEncoderFrameSink::Options options = SinkOptionsFor(Id(), CurrentOptions());
    options.on_initialized = BindOnInitialized();
    options.on_error = BindOnError();
    options.shutdown_interrupt = std::move(flag);
    return options;
}

void VideoEncoder::OnReconfigureEncoder()
{
    if (encoder().is_null())
        return;
    encoder()
        .AsyncCall(&streamcore::VideoEncoderFrameSink::ChangeVideoOptions)
        .WithArgs(SinkOptionsFor(Id(), CurrentOptions()).video_encoder_options);
}

} // namespace Orvo
