// Copyright Orvo Studio authors.
#include "Backend/AudioEncoder.h"

#include "Model/EnumText.h"

namespace Orvo {

base::Value::Dict AudioEncoderOptions::ToDictForDebug() const
{
    base::Value::Dict dict;
    dict.Set("audio_source", EnumKeyText(source));
    dict.Set("codec", EnumKeyText(codec));
    dict.Set("bitrate", bitrate);
    return dict;
}

AudioEncoder::AudioEncoder(
    EncoderId id, AudioEncoderOptions options, base::RepeatingClosure onStateChanged)
    : EncoderBase(id, std::move(options), std::move(onStateChanged))
{
}

AudioEncoder::~AudioEncoder() = default;

EncoderErrorDescription AudioEncoder::ErrorMessage() const
{
    CHECK(Error().has_value());
    if (*Error() == streamcore::AudioEncoderFrameSink::EncoderError::kEncoderCreationFailed) {
        return { QStringLiteral("Encoder failed to initialize: the audio source has no 48 kHz stereo audio."),
            /*serious=*/true };
    }
    return { QStringLiteral("Encoder errored due to synthetic error."), /*serious=*/false };
}

streamcore::AudioEncoderFrameSink::Options AudioEncoder::CreateEncoderFrameSinkOptions(
    ShutdownFlag flag)
{
    const AudioEncoderOptions& current = CurrentOptions();
    // Without an audio model the settings are empty and the sink reports
    // that it cannot make an encoder: the outputs using it stop with that.
    AudioSourceSettings settings = current.sourceProvider
        ? current.sourceProvider->GetSettingsForAudioSource(current.source)
        : AudioSourceSettings();
    streamcore::AudioEncoderFrameSink::Options options;
    options.capture_sink = std::move(settings.audioSink);
    options.input_params = settings.parameters;
    options.audio_encoder_options.codec = media::AudioCodec::kAAC;
    options.audio_encoder_options.bitrate = current.bitrate;
    options.audio_encoder_options.channels = settings.parameters.channels();
    options.audio_encoder_options.sample_rate = settings.parameters.sample_rate();
    options.muxer = current.muxer;
    options.muxer_id = ::IdType<streamcore::Muxer>::FromUnsafeValue(Id());
    options.on_initialized = BindOnInitialized();
    options.on_error = BindOnError();
    options.shutdown_interrupt = std::move(flag);
    return options;
}

void AudioEncoder::OnReconfigureEncoder()
{
    if (encoder().is_null())
        return;
    encoder()
        .AsyncCall(&streamcore::AudioEncoderFrameSink::ChangeBitrate)
        .WithArgs(CurrentOptions().bitrate);
}

} // namespace Orvo
