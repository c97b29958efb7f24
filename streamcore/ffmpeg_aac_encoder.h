// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_AAC_ENCODER_H_
#define STREAMCORE_FFMPEG_AAC_ENCODER_H_

// The AAC-LC encoder on libavcodec's "aac": 48 kHz stereo, planar float
// blocks of 1024 frames in, one AAC frame out per call once the encoder has
// its look-ahead (the first call yields nothing). The AudioSpecificConfig
// is the context's global header, attached to every result.
//
// Guarantees: construction stops the process for options other than AAC,
// stereo, 48000 Hz (callers check them first); Drain() returns what the
// encoder still holds, after which the object takes no more input.
// Threading: one sequence at a time.

#include <memory>
#include <vector>

#include "base/memory/ref_counted_memory.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_encoder.h"

struct AVCodecContext;
struct AVFrame;

namespace streamcore {

class FFmpegAACEncoder {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kFramesPerPacket = 1024;
  static constexpr int kDefaultBitrate = 160000;

  struct EncodeResult {
    scoped_refptr<base::RefCountedBytes> data;  // Null when no packet came out.
    scoped_refptr<base::RefCountedBytes> codec_config;
    base::TimeDelta pts;
    base::TimeDelta dts;
  };

  explicit FFmpegAACEncoder(const media::AudioEncoder::Options& options);
  FFmpegAACEncoder(const FFmpegAACEncoder&) = delete;
  FFmpegAACEncoder& operator=(const FFmpegAACEncoder&) = delete;
  ~FFmpegAACEncoder();

  // `bus`: 2 channels of 1024 frames; `timestamp`: its first sample.
  EncodeResult Encode(const media::AudioBus& bus, base::TimeDelta timestamp);
  // Takes effect from the next block: the encoder's rate control reads the
  // target rate for every frame it codes.
  void SetBitrate(int bits_per_second);
  // Ends the stream and returns every packet the encoder still held.
  std::vector<EncodeResult> Drain();

 private:
  struct ContextDeleter {
    void operator()(AVCodecContext* context) const;
  };
  struct FrameDeleter {
    void operator()(AVFrame* frame) const;
  };

  // At most one packet; an empty result for "needs more input" and errors.
  EncodeResult ReceivePacket();

  std::unique_ptr<AVCodecContext, ContextDeleter> context_;
  std::unique_ptr<AVFrame, FrameDeleter> frame_;
  const media::AudioEncoder::Options options_;
  bool drained_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_AAC_ENCODER_H_
