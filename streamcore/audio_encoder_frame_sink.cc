// Copyright Orvo Studio authors.
#include "streamcore/audio_encoder_frame_sink.h"

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

AudioEncoderFrameSink::Options::Options() = default;
AudioEncoderFrameSink::Options::Options(Options&&) = default;
AudioEncoderFrameSink::Options& AudioEncoderFrameSink::Options::operator=(Options&&) = default;
AudioEncoderFrameSink::Options::~Options() = default;

AudioEncoderFrameSink::AudioEncoderFrameSink(Options options)
    : on_initialized_(std::move(options.on_initialized)),
      on_error_(std::move(options.on_error)),
      encoder_options_(std::move(options)) {
  // Options without a valid format (no audio source: rate 0) are not a
  // broken invariant: Initialize() reports them as a creation failure.
}

AudioEncoderFrameSink::~AudioEncoderFrameSink() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  weak_factory_.InvalidateWeakPtrs();
  if (track_.observing)
    track_.capture_sink->RemoveObserver(this);
}

void AudioEncoderFrameSink::ReportError(EncoderError error) {
  if (on_error_)
    std::move(on_error_).Run(error);
}

std::unique_ptr<AACEncoder> AudioEncoderFrameSink::CreateAudioEncoder(
    const media::AudioParameters& input_params) {
  auto encoder = AACEncoder::Create(
      encoder_options_.muxer_id.value(), input_params, encoder_options_.audio_encoder_options,
      base::BindRepeating(&AudioEncoderFrameSink::OnAudioEncoded, weak_factory_.GetWeakPtr()));
  if (!encoder.has_value()) {
    LOG(ERROR) << "Failed to create audio encoder: " << encoder.error().message()
               << " code: " << static_cast<int>(encoder.error().code());
    return nullptr;
  }
  return std::move(encoder).value();
}

void AudioEncoderFrameSink::Initialize(scoped_refptr<base::SequencedTaskRunner>) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "AudioEncoderFrameSink::Initialize");
  track_.encoder = CreateAudioEncoder(encoder_options_.input_params);
  if (!track_.encoder) {
    ReportError(EncoderError::kEncoderCreationFailed);
    return;
  }
  if (encoder_options_.capture_sink && !track_.observing) {
    track_.capture_sink = encoder_options_.capture_sink;
    track_.capture_sink->AddObserver(this);
    track_.observing = true;
  }
  CHECK(on_initialized_) << "on_initialized";
  std::move(on_initialized_).Run();
}

void AudioEncoderFrameSink::OnMoreAudioData(std::shared_ptr<const media::AudioBus> audio_bus) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT1("event", "AudioEncoderFrameSink::OnMoreAudioData", "audio_bus->frames()",
               audio_bus->frames());
  // Audio after the stop is not part of the stream; what came before it is
  // kept and drained by the flush.
  if (encoder_options_.shutdown_interrupt && encoder_options_.shutdown_interrupt->data.IsSet())
    return;
  if (track_.encoder)
    track_.encoder->Encode(std::move(audio_bus));
}

void AudioEncoderFrameSink::OnAudioEncoded(scoped_refptr<const EncodedAudioBuffer> buffer) {
  TRACE_EVENT0("event", "AudioEncoderFrameSink::OnAudioEncoded");
  encoder_options_.muxer->OnEncodedAudio(std::move(buffer), encoder_options_.muxer_id);
}

void AudioEncoderFrameSink::FlushAndFinalize(base::OnceClosure done) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!track_.encoder) {
    encoder_options_.muxer->Flush(encoder_options_.muxer_id);
    std::move(done).Run();
    return;
  }
  track_.encoder->Flush(base::BindOnce(&AudioEncoderFrameSink::OnAudioEncoderFlushed,
                                       weak_factory_.GetWeakPtr(), std::move(done)));
}

void AudioEncoderFrameSink::OnAudioEncoderFlushed(base::OnceClosure done,
                                                  media::EncoderStatus status) {
  TRACE_EVENT0("event", "AudioEncoderFrameSink::OnAudioEncoderFlushed");
  if (!status.is_ok())
    LOG(ERROR) << "Could not flush audio encoder: " << status.message();
  encoder_options_.muxer->Flush(encoder_options_.muxer_id);
  std::move(done).Run();
}

void AudioEncoderFrameSink::ChangeBitrate(int bits_per_second) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (track_.encoder)
    track_.encoder->SetBitrate(bits_per_second);
}

void AudioEncoderFrameSink::TriggerSyntheticError() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  ReportError(EncoderError::kSyntheticError);
}

}  // namespace streamcore
