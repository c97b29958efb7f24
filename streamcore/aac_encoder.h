// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AAC_ENCODER_H_
#define STREAMCORE_AAC_ENCODER_H_

// Turns the audio of one output track into AAC packets: buses of 48 kHz
// stereo are re-blocked into 1024-frame blocks, encoded with FFmpeg's AAC
// encoder and stamped with a media time counted from the frames encoded
// (starting at 0 with the first Encode after creation or a Flush). Every
// packet leaves as an immutable EncodedAudioBuffer through the output
// callback, synchronously inside Encode() or Flush().
//
// Guarantees: input that is not 48 kHz stereo, invalid parameters, options
// other than AAC at 48 kHz stereo, or a null callback are refused by
// Create() with code 7 (nothing here resamples). Flush() encodes the
// buffered tail (completed with silence) and drains the FFmpeg encoder, so
// the last audio of a stream is kept; the next Encode() starts a new stream.
// How far media time runs ahead of or behind the wall clock is recorded,
// as are blocks that produced no packet.
//
// Threading: one sequence. Ownership: owned by the audio encoder frame sink.

#include <cstdint>
#include <memory>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/ref_counted_memory.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "base/types/expected.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_encoder.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_timestamp_helper.h"
#include "media/base/encoder_status.h"
#include "streamcore/ffmpeg_aac_encoder.h"

namespace streamcore {

constexpr int kAAC_DefaultSampleRate = 48000;
constexpr int kAAC_ExpectedFrameSize = 1024;

// One encoded AAC packet, shared by every muxer that receives it.
class EncodedAudioBuffer : public base::RefCountedThreadSafe<EncodedAudioBuffer> {
 public:
  EncodedAudioBuffer();
  EncodedAudioBuffer(const EncodedAudioBuffer&) = delete;
  EncodedAudioBuffer& operator=(const EncodedAudioBuffer&) = delete;

  media::AudioParameters params;  // What was encoded: PCM stereo 48 kHz, 1024 frames.
  media::AudioEncoder::Options options;
  scoped_refptr<base::RefCountedBytes> data;
  scoped_refptr<base::RefCountedBytes> extra_data;  // The AudioSpecificConfig.
  base::TimeDelta timestamp;
  base::TimeTicks encode_time;
  base::TimeDelta duration;
  base::TimeDelta packet_pts;
  base::TimeDelta packet_dts;
  int32_t source_encoder_id = 0;

 private:
  friend class base::RefCountedThreadSafe<EncodedAudioBuffer>;
  ~EncodedAudioBuffer();
};

class AACEncoder {
 public:
  using OutputCallback = base::RepeatingCallback<void(scoped_refptr<const EncodedAudioBuffer>)>;

  static base::expected<std::unique_ptr<AACEncoder>, media::EncoderStatus> Create(
      int32_t source_encoder_id,
      const media::AudioParameters& input_params,
      const media::AudioEncoder::Options& options,
      OutputCallback output_callback);

  AACEncoder(const AACEncoder&) = delete;
  AACEncoder& operator=(const AACEncoder&) = delete;
  ~AACEncoder();

  // `audio_bus` must have the input's channel count; it is not changed.
  void Encode(std::shared_ptr<const media::AudioBus> audio_bus);
  // Runs `done` before it returns.
  void Flush(base::OnceCallback<void(media::EncoderStatus)> done);
  // The target rate from the next block on.
  void SetBitrate(int bits_per_second);

  uint16_t untransmitted_blocks() const { return untransmitted_blocks_; }

 private:
  AACEncoder(int32_t source_encoder_id,
             const media::AudioParameters& input_params,
             const media::AudioEncoder::Options& options,
             OutputCallback output_callback);

  void DoEncode();
  void Emit(FFmpegAACEncoder::EncodeResult result,
            base::TimeDelta timestamp,
            base::TimeTicks encode_time);
  void UpdateMetrics();

  const int32_t source_encoder_id_;
  const media::AudioParameters input_params_;
  const media::AudioEncoder::Options options_;
  const media::AudioParameters output_params_;
  OutputCallback output_cb_;
  // The block being filled, and how many frames it holds.
  std::unique_ptr<media::AudioBus> block_;
  int block_frames_ = 0;
  base::TimeTicks metrics_start_time_;
  uint16_t untransmitted_blocks_ = 0;
  std::unique_ptr<FFmpegAACEncoder> aac_encoder_;
  media::AudioTimestampHelper timestamp_counter_{kAAC_DefaultSampleRate};
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_AAC_ENCODER_H_
