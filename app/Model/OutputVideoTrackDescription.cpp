// Copyright Orvo Studio authors.
#include "Model/OutputVideoTrackDescription.h"

#include "Model/EnumText.h"
#include "Model/TrackDictReading.h"

namespace Orvo {

OutputVideoTrackDescription::OutputVideoTrackDescription(
    const base::UnguessableToken& id, base::RepeatingClosure cb)
    : m_id(id)
    , m_changeCallback(std::move(cb))
{
}

OutputVideoTrackDescription::~OutputVideoTrackDescription() = default;

scoped_refptr<OutputVideoTrackDescription> OutputVideoTrackDescription::Create(
    const base::UnguessableToken& id, base::RepeatingClosure changeCallback)
{
    return base::WrapRefCounted(new OutputVideoTrackDescription(id, std::move(changeCallback)));
}

scoped_refptr<OutputVideoTrackDescription> OutputVideoTrackDescription::CreateFromDict(
    const base::Value::Dict& dict, base::RepeatingClosure changeCallback)
{
    auto id = FindIdentifier(dict, "id");
    auto track = Create(id.value_or(base::UnguessableToken::Create()), std::move(changeCallback));
    if (const std::string* name = dict.FindString("name"))
        track->SetName(QString::fromStdString(*name));
    if (auto source = FindEnum<VideoSource>(dict, "source"))
        track->SetSource(*source);
    if (auto width = FindStrictInt(dict, "scaledWidth"))
        track->SetScaledWidth(*width);
    if (auto height = FindStrictInt(dict, "scaledHeight"))
        track->SetScaledHeight(*height);
    if (auto rate = dict.FindDouble("overrideFrameRate"))
        track->SetOverrideFrameRate(*rate);
    if (auto peak = FindStrictInt(dict, "peakBitrate"))
        track->SetPeakBitrate(*peak);
    if (auto target = FindStrictInt(dict, "targetBitrate"))
        track->SetTargetBitrate(*target);
    if (auto interval = dict.FindDouble("keyFrameIntervalSeconds"))
        track->SetKeyFrameIntervalSeconds(*interval);
    if (auto encoder = FindEnum<VideoEncoder>(dict, "encoder")) {
        // Only x264 and the platform's hardware encoder are offered here.
        track->SetEncoder(*encoder == VideoEncoder::VideoToolbox ? VideoEncoder::VideoToolbox
                                                                 : VideoEncoder::X264);
    }
    if (auto mode = FindEnum<LatencyMode>(dict, "latencyMode"))
        track->SetLatencyMode(*mode);
    if (auto codec = FindEnum<VideoCodec>(dict, "codec"))
        track->SetCodec(*codec);
    if (auto preset = FindEnum<EncoderPreset>(dict, "qualityPreset"))
        track->SetQualityPreset(*preset);
    if (auto useBFrames = dict.FindBool("useBFrames"))
        track->SetConsecutiveBFrames(*useBFrames ? 1 : 0);
    else if (auto count = FindStrictInt(dict, "consecutiveBFrames"))
        track->SetConsecutiveBFrames(*count);
    if (auto aq = dict.FindBool("adaptiveQuantization"))
        track->SetAdaptiveQuantization(*aq);
    if (auto tuning = FindEnum<TuningInfo>(dict, "tuningInfo"))
        track->SetTuningInfo(*tuning);
    return track;
}

void OutputVideoTrackDescription::SetName(const QString& name) { m_name = name; }
void OutputVideoTrackDescription::SetSource(VideoSource v) { Store(m_source, v); }
void OutputVideoTrackDescription::SetScaledWidth(int v) { Store(m_scaledWidth, v); }
void OutputVideoTrackDescription::SetScaledHeight(int v) { Store(m_scaledHeight, v); }
void OutputVideoTrackDescription::SetOverrideFrameRate(double v) { Store(m_overrideFrameRate, v); }
void OutputVideoTrackDescription::SetPeakBitrate(int v) { Store(m_peakBitrate, v); }
void OutputVideoTrackDescription::SetTargetBitrate(int v) { Store(m_targetBitrate, v); }
void OutputVideoTrackDescription::SetKeyFrameIntervalSeconds(double v)
{
    Store(m_keyFrameIntervalSeconds, v);
}
void OutputVideoTrackDescription::SetEncoder(VideoEncoder v) { Store(m_encoder, v); }
void OutputVideoTrackDescription::SetLatencyMode(LatencyMode v) { Store(m_latencyMode, v); }
void OutputVideoTrackDescription::SetCodec(VideoCodec v) { Store(m_codec, v); }
void OutputVideoTrackDescription::SetQualityPreset(EncoderPreset v) { Store(m_qualityPreset, v); }
void OutputVideoTrackDescription::SetConsecutiveBFrames(int v) { Store(m_consecutiveBFrames, v); }
void OutputVideoTrackDescription::SetAdaptiveQuantization(bool v)
{
    Store(m_adaptiveQuantization, v);
}
void OutputVideoTrackDescription::SetTuningInfo(TuningInfo v) { Store(m_tuningInfo, v); }

base::Value::Dict OutputVideoTrackDescription::toDict(bool withId) const
{
    base::Value::Dict dict;
    dict.Set("version", version());
    dict.Set("name", m_name.toStdString());
    dict.Set("source", EnumKeyText(m_source));
    dict.Set("scaledWidth", m_scaledWidth);
    dict.Set("scaledHeight", m_scaledHeight);
    dict.Set("overrideFrameRate", m_overrideFrameRate);
    dict.Set("peakBitrate", m_peakBitrate);
    dict.Set("targetBitrate", m_targetBitrate);
    dict.Set("keyFrameIntervalSeconds", m_keyFrameIntervalSeconds);
    dict.Set("encoder", EnumKeyText(m_encoder));
    dict.Set("latencyMode", EnumKeyText(m_latencyMode));
    dict.Set("codec", EnumKeyText(m_codec));
    dict.Set("qualityPreset", EnumKeyText(m_qualityPreset));
    dict.Set("consecutiveBFrames", m_consecutiveBFrames);
    dict.Set("adaptiveQuantization", m_adaptiveQuantization);
    dict.Set("tuningInfo", EnumKeyText(m_tuningInfo));
    if (withId)
        dict.Set("id", base::UnguessableTokenToValue(m_id));
    return dict;
}

} // namespace Orvo
