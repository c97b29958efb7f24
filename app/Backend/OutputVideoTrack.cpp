// Copyright Orvo Studio authors.
#include "Backend/OutputVideoTrack.h"

#include "Backend/Output.h"
#include "Backend/VideoEncoderOptions.h"
#include "Model/EncodersControllerBase.h"
#include "Model/OutputVideoTrackDescription.h"

namespace Orvo {

OutputVideoTrack::OutputVideoTrack(Output* output,
    scoped_refptr<OutputVideoTrackDescription> description, streamcore::Muxer* muxer,
    scoped_refptr<OutputVideoTrackSourceProvider> sourceProvider,
    EncoderProvider<VideoEncoderOptions>* encoderProvider, bool hidden)
    : QObject(output)
    , EncoderConsumer(hidden)
    , m_description(std::move(description))
    , m_muxer(muxer)
    , m_sourceProvider(std::move(sourceProvider))
{
    CHECK(encoderProvider);
    m_encoder = encoderProvider->RegisterConsumer(this, BuildOptions());
}

OutputVideoTrack::~OutputVideoTrack() = default;

Output* OutputVideoTrack::GetOutput() const { return static_cast<Output*>(parent()); }

EncoderId OutputVideoTrack::GetEncoderId() const { return m_encoder->GetEncoderId(); }

VideoEncoderOptions OutputVideoTrack::BuildOptions() const
{
    const OutputVideoTrackDescription& d = *m_description;
    VideoEncoderOptions options;
    options.source = d.Source();
    options.sourceProvider = m_sourceProvider;
    options.scaledWidth = d.ScaledWidth();
    options.scaledHeight = d.ScaledHeight();
    options.overrideFrameRate = d.OverrideFrameRate();
    options.peakBitrate = d.PeakBitrate();
    options.targetBitrate = d.TargetBitrate();
    options.keyFrameIntervalSeconds = d.KeyFrameIntervalSeconds();
    options.encoder = d.Encoder();
    options.latencyMode = d.GetLatencyMode();
    options.codec = d.Codec();
    options.qualityPreset = d.QualityPreset();
    options.consecutiveBFrames = d.ConsecutiveBFrames();
    options.adaptiveQuantization = d.AdaptiveQuantization();
    options.tuningInfo = d.GetTuningInfo();
    options.synchronizer = m_synchronizer;
    options.muxer = m_muxer;
    return options;
}

void OutputVideoTrack::OnOutputStateChanged(int state, int previousState)
{
    using S = Output::State;
    const auto now = static_cast<S>(state);
    const auto before = static_cast<S>(previousState);
    if (now == S::Starting) {
        // Settings changed while stopped join the matching encoder now; a
        // track whose settings did not change keeps its entry and id.
        if (auto options = BuildOptions(); !(options == m_encoder->CurrentOptions())) {
            if (m_encoder->Reconfigure(std::move(options)))
                emit encoderIdChanged();
        }
        m_encoder->MarkConsumerAsActive();
    } else if ((now == S::Stopped && before != S::Error) || (now == S::Error && before != S::Stopped)) {
        m_encoder->MarkConsumerAsInactive();
    }
}

void OutputVideoTrack::OnEncoderIdChanged() { emit encoderIdChanged(); }

void OutputVideoTrack::OnEncoderOptionsReconfigured()
{
    // The shared encoder's settings changed for all its consumers: this
    // track shows what its encoder runs with.
    const VideoEncoderOptions o = m_encoder->CurrentOptions();
    OutputVideoTrackDescription& d = *m_description;
    if (o.targetBitrate != d.TargetBitrate())
        d.SetTargetBitrate(o.targetBitrate);
    if (o.peakBitrate != d.PeakBitrate())
        d.SetPeakBitrate(o.peakBitrate);
    if (o.scaledWidth != d.ScaledWidth())
        d.SetScaledWidth(o.scaledWidth);
    if (o.scaledHeight != d.ScaledHeight())
        d.SetScaledHeight(o.scaledHeight);
}

void OutputVideoTrack::OnEncoderError(QString message) { GetOutput()->StopWithEncoderError(/*isAudio=*/false, message); }

} // namespace Orvo
