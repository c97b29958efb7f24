// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VT_VIDEO_ENCODE_ACCELERATOR_H_
#define STREAMCORE_VT_VIDEO_ENCODE_ACCELERATOR_H_

// The hardware H.264 and HEVC encoder, on a libavcodec encoder chosen by a
// backend: VAAPI (`h264_vaapi`, `hevc_vaapi`) on a render node of
// /dev/dri, or any other libavcodec encoder that takes NV12 frames (the
// tests use libx264 through the same code).
//
// It is driven only by VideoEncodeAcceleratorAdapter, its client: created,
// initialised and fed on the adapter's accelerator thread. Encoded frames
// are written in Annex B form into the client's output buffer, one frame per
// buffer; frames wait in order until a buffer comes back. Every call to the
// client is posted to the accelerator thread through a weak pointer, so none
// arrives after the client is gone.
//
// Key frames fall every key-frame interval (the configuration's group of
// pictures, 120 frames without one) and wherever a request forces one. A
// bitrate or frame-rate change reopens the libavcodec encoder before the
// next frame (its parameter sets may change; the client's converter notices).
//
// Threading: one sequence (the accelerator thread); encoding blocks it for
// the time of the encode.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/task/sequenced_task_runner.h"
#include "media/base/bitrate.h"
#include "media/base/encoder_status.h"
#include "media/base/video_codecs.h"
#include "media/base/video_types.h"
#include "streamcore/video_encoder.h"
#include "ui/gfx/geometry/size.h"

extern "C" {
typedef struct AVCodecContext AVCodecContext;
typedef struct AVBufferRef AVBufferRef;
}

namespace streamcore {

class VideoEncodeAcceleratorAdapter;

class VTVideoEncodeAccelerator {
 public:
  // Which libavcodec encoders do the work, and whether they need a VAAPI
  // device (frames are then uploaded to the device before encoding).
  struct Backend {
    std::string h264_encoder;
    std::string hevc_encoder;
    bool needs_vaapi_device = false;
    // Private options of the encoder, passed to avcodec_open2.
    std::vector<std::pair<std::string, std::string>> encoder_options;

    static Backend Vaapi();
    bool IsCodecSupported(media::VideoCodec codec) const;
  };

  struct Config {
    media::VideoPixelFormat input_format = media::PIXEL_FORMAT_NV12;
    gfx::Size input_visible_size;
    media::VideoCodecProfile output_profile = media::VIDEO_CODEC_PROFILE_UNKNOWN;
    media::Bitrate bitrate;
    uint32_t frame_rate = 30;
    std::optional<uint32_t> gop_length;
    // Temporal layers of the first spatial layer; 0 when none were asked.
    int32_t temporal_layers = 0;
    bool require_low_delay = true;
  };

  struct BitstreamBufferMetadata {
    size_t payload_size_bytes = 0;
    bool key_frame = false;
    base::TimeDelta timestamp;
  };

  explicit VTVideoEncodeAccelerator(Backend backend);
  VTVideoEncodeAccelerator(const VTVideoEncodeAccelerator&) = delete;
  VTVideoEncodeAccelerator& operator=(const VTVideoEncodeAccelerator&) = delete;
  ~VTVideoEncodeAccelerator();

  // True when a VAAPI render node opens and libavcodec has its encoder for
  // `codec` (H.264 or HEVC); false for any other codec.
  static bool IsCodecSupported(media::VideoCodec codec);

  // On success a buffer request is already posted to the client.
  media::EncoderStatus Initialize(const Config& config,
                                  base::WeakPtr<VideoEncodeAcceleratorAdapter> client);
  void Encode(VideoEncoder::EncodeRequest request);
  // `memory` stays valid until the buffer comes back through
  // BitstreamBufferReady.
  void UseOutputBitstreamBuffer(int32_t id, std::span<uint8_t> memory);
  void RequestEncodingParametersChange(const media::Bitrate& bitrate, uint32_t frame_rate);
  // Encodes everything handed in so far; `callback` is posted once every
  // finished frame has gone out.
  void Flush(base::OnceCallback<void(bool)> callback);
  bool IsFlushSupported() const { return true; }

 private:
  struct OutputBuffer {
    int32_t id = 0;
    std::span<uint8_t> memory;
  };
  struct EncodedFrame {
    std::vector<uint8_t> data;
    bool key_frame = false;
    base::TimeDelta timestamp;
  };
  struct CodecContextCloser {
    void operator()(AVCodecContext* context) const;
  };
  struct BufferUnref {
    void operator()(AVBufferRef* buffer) const;
  };

  media::EncoderStatus OpenEncoder();
  // Drains the encoder's delayed frames into the finished frames and closes
  // it; the next frame opens a new one.
  bool DrainAndCloseEncoder();
  bool SendToEncoder(const media::VideoFrame& frame, base::TimeDelta timestamp, bool key_frame);
  bool ReceivePackets();
  // Pairs waiting frames with free buffers, oldest first.
  void ReturnFinishedFrames();
  void ReturnBitstreamBuffer(EncodedFrame frame, OutputBuffer buffer);
  void MaybeRunFlushCallback();
  void NotifyErrorStatus(media::EncoderStatus status);

  const Backend backend_;
  gfx::Size input_visible_size_;
  size_t bitstream_buffer_size_ = 0;
  uint32_t frame_rate_ = 0;
  uint32_t key_frame_interval_ = 120;
  media::VideoCodecProfile profile_ = media::VIDEO_CODEC_PROFILE_UNKNOWN;
  media::VideoCodec codec_ = media::VideoCodec::kUnknown;
  media::Bitrate bitrate_;
  std::deque<OutputBuffer> free_output_buffers_;
  std::deque<EncodedFrame> finished_frames_;
  scoped_refptr<base::SequencedTaskRunner> client_task_runner_;
  base::WeakPtr<VideoEncodeAcceleratorAdapter> client_;
  std::unique_ptr<AVBufferRef, BufferUnref> device_;
  std::unique_ptr<AVCodecContext, CodecContextCloser> context_;
  base::OnceCallback<void(bool)> flush_callback_;
};

}  // namespace streamcore

#endif  // STREAMCORE_VT_VIDEO_ENCODE_ACCELERATOR_H_
