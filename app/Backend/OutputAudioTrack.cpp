// Copyright Orvo Studio authors.
#include "Backend/OutputAudioTrack.h"

#include "Backend/AudioEncoderOptions.h"
#include "Backend/Output.h"
#include "Model/EncodersControllerBase.h"
#include "Model/OutputAudioTrackDescription.h"

namespace Orvo {

OutputAudioTrack::OutputAudioTrack(Output* output,
    scoped_refptr<OutputAudioTrackDescription> description, streamcore::Muxer* muxer,
    scoped_refptr<OutputAudioTrackSourceProvider> sourceProvider,
    EncoderProvider<AudioEncoderOptions>* encoderProvider, bool hidden)
    : QObject(output)
    , EncoderConsumer(hidden)
    , m_description(std::move(description))
    , m_muxer(muxer)
    , m_sourceProvider(std::move(sourceProvider))
{
    CHECK(encoderProvider);
    m_encoder = encoderProvider->RegisterConsumer(this, BuildOptions());
}

OutputAudioTrack::~OutputAudioTrack() = default;

Output* OutputAudioTrack::GetOutput() const { return static_cast<Output*>(parent()); }

EncoderId OutputAudioTrack::GetEncoderId() const { return m_encoder->GetEncoderId(); }

AudioEncoderOptions OutputAudioTrack::BuildOptions() const
{
    return { m_description->GetSource(), m_sourceProvider, m_description->Codec(),
        m_description->Bitrate(), m_muxer };
}

void OutputAudioTrack::OnOutputStateChanged(int state, int previousState)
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

void OutputAudioTrack::OnEncoderIdChanged() { emit encoderIdChanged(); }

void OutputAudioTrack::OnEncoderOptionsReconfigured()
{
    const AudioEncoderOptions current = m_encoder->CurrentOptions();
    if (current.source != m_description->GetSource())
        m_description->SetSource(current.source);
    if (current.bitrate != m_description->Bitrate())
        m_description->SetBitrate(current.bitrate);
    if (current.codec != m_description->Codec())
        m_description->SetCodec(current.codec);
}

void OutputAudioTrack::OnEncoderError(QString message) { GetOutput()->StopWithEncoderError(/*isAudio=*/true, message); }

} // namespace Orvo
