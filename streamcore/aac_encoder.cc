// Copyright Orvo Studio authors.
#include "streamcore/aac_encoder.h"

#include <algorithm>

#include "base/check.h"
#include "base/check_op.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"

namespace streamcore {

namespace {

using Codes = media::EncoderStatus::Codes;

media::AudioParameters OutputParams() {
  return media::AudioParameters(media::AudioParameters::AUDIO_PCM_LINEAR,
                                media::ChannelLayoutConfig::Stereo(), kAAC_DefaultSampleRate,
                                kAAC_ExpectedFrameSize);
}

}  // namespace

EncodedAudioBuffer::EncodedAudioBuffer() = default;
EncodedAudioBuffer::~EncodedAudioBuffer() = default;

// static
base::expected<std::unique_ptr<AACEncoder>, media::EncoderStatus> AACEncoder::Create(
    int32_t source_encoder_id,
    const media::AudioParameters& input_params,
    const media::AudioEncoder::Options& options,
    OutputCallback output_callback) {
  if (!input_params.IsValid()) {
    LOG(ERROR) << "Input params are not valid: " << input_params.AsHumanReadableString();
    return base::unexpected(media::EncoderStatus(Codes::kEncoderInitializationError));
  }
  if (!output_callback) {
    LOG(ERROR) << "A valid output callback is required";
    return base::unexpected(media::EncoderStatus(Codes::kEncoderInitializationError));
  }
  // Nothing here resamples or remixes: other input would be encoded at the
  // wrong speed or with the wrong channels.
  if (input_params.sample_rate() != kAAC_DefaultSampleRate || input_params.channels() != 2) {
    LOG(ERROR) << "Only 48000 Hz stereo audio can be encoded, not "
               << input_params.AsHumanReadableString();
    return base::unexpected(media::EncoderStatus(Codes::kEncoderUnsupportedConfig,
                                                 "Only 48000 Hz stereo audio can be encoded."));
  }
  if (options.codec != media::AudioCodec::kAAC || options.channels != 2 ||
      options.sample_rate != kAAC_DefaultSampleRate) {
    return base::unexpected(media::EncoderStatus(Codes::kEncoderUnsupportedConfig,
                                                 "Only 48000 Hz stereo AAC can be made."));
  }
  return std::unique_ptr<AACEncoder>(
      new AACEncoder(source_encoder_id, input_params, options, std::move(output_callback)));
}

AACEncoder::AACEncoder(int32_t source_encoder_id,
                       const media::AudioParameters& input_params,
                       const media::AudioEncoder::Options& options,
                       OutputCallback output_callback)
    : source_encoder_id_(source_encoder_id),
      input_params_(input_params),
      options_(options),
      output_params_(OutputParams()),
      output_cb_(std::move(output_callback)),
      block_(media::AudioBus::Create(2, kAAC_ExpectedFrameSize)),
      aac_encoder_(std::make_unique<FFmpegAACEncoder>(options)) {}

AACEncoder::~AACEncoder() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
}

void AACEncoder::Encode(std::shared_ptr<const media::AudioBus> audio_bus) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK_EQ(audio_bus->channels(), input_params_.channels());
  if (!timestamp_counter_.has_base_timestamp())
    timestamp_counter_.SetBaseTimestamp(base::TimeDelta());
  int offset = 0;
  while (offset < audio_bus->frames()) {
    const int count =
        std::min(audio_bus->frames() - offset, kAAC_ExpectedFrameSize - block_frames_);
    audio_bus->CopyPartialFramesTo(offset, count, block_frames_, block_.get());
    block_frames_ += count;
    offset += count;
    if (block_frames_ == kAAC_ExpectedFrameSize)
      DoEncode();
  }
}

void AACEncoder::DoEncode() {
  const base::TimeDelta timestamp = timestamp_counter_.GetTimestamp();
  const base::TimeTicks encode_time = base::TimeTicks::Now();
  FFmpegAACEncoder::EncodeResult result = aac_encoder_->Encode(*block_, timestamp);
  block_frames_ = 0;
  if (!result.data || result.data->size() < 2) {
    ++untransmitted_blocks_;  // Wraps at 65536 by design.
    base::UmaHistogramCustomCounts("Orvo.AAC.UntransmittedFrames", untransmitted_blocks_, 1, 1000,
                                   50);
  } else {
    Emit(std::move(result), timestamp, encode_time);
  }
  timestamp_counter_.AddFrames(kAAC_ExpectedFrameSize);
}

void AACEncoder::Emit(FFmpegAACEncoder::EncodeResult result,
                      base::TimeDelta timestamp,
                      base::TimeTicks encode_time) {
  auto buffer = base::MakeRefCounted<EncodedAudioBuffer>();
  buffer->params = output_params_;
  buffer->options = options_;
  buffer->data = std::move(result.data);
  buffer->extra_data = std::move(result.codec_config);
  buffer->timestamp = timestamp;
  buffer->encode_time = encode_time;
  buffer->duration = timestamp_counter_.GetFrameDuration(kAAC_ExpectedFrameSize);
  buffer->packet_pts = result.pts;
  buffer->packet_dts = result.dts;
  buffer->source_encoder_id = source_encoder_id_;
  output_cb_.Run(std::move(buffer));
  UpdateMetrics();
}

void AACEncoder::UpdateMetrics() {
  const base::TimeTicks now = base::TimeTicks::Now();
  if (metrics_start_time_.is_null()) {
    metrics_start_time_ = now;
    return;
  }
  const base::TimeDelta ahead = (now - metrics_start_time_) - timestamp_counter_.GetTimestamp();
  if (ahead < base::TimeDelta()) {
    base::UmaHistogramCustomTimes("Orvo.AAC.FrameTimeAhead", -ahead, base::Milliseconds(1),
                                  base::Seconds(10), 50);
  } else {
    base::UmaHistogramCustomTimes("Orvo.AAC.RealTimeAhead", ahead, base::Milliseconds(1),
                                  base::Seconds(10), 50);
  }
}

void AACEncoder::SetBitrate(int bits_per_second) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  aac_encoder_->SetBitrate(bits_per_second);
}

void AACEncoder::Flush(base::OnceCallback<void(media::EncoderStatus)> done) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (timestamp_counter_.has_base_timestamp()) {
    // The tail, completed with silence, and what FFmpeg still holds: the
    // last audio of the stream must reach the muxer.
    if (block_frames_ > 0) {
      block_->ZeroFramesPartial(block_frames_, kAAC_ExpectedFrameSize - block_frames_);
      block_frames_ = kAAC_ExpectedFrameSize;
      DoEncode();
    }
    const base::TimeTicks encode_time = base::TimeTicks::Now();
    for (FFmpegAACEncoder::EncodeResult& result : aac_encoder_->Drain()) {
      Emit(std::move(result), timestamp_counter_.GetTimestamp(), encode_time);
      timestamp_counter_.AddFrames(kAAC_ExpectedFrameSize);
    }
    // A drained FFmpeg encoder takes no more input: the next stream gets a
    // fresh one.
    aac_encoder_ = std::make_unique<FFmpegAACEncoder>(options_);
  }
  timestamp_counter_.ClearBaseTimestamp();
  std::move(done).Run(media::EncoderStatus());
}

}  // namespace streamcore
