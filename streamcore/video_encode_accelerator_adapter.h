// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIDEO_ENCODE_ACCELERATOR_ADAPTER_H_
#define STREAMCORE_VIDEO_ENCODE_ACCELERATOR_ADAPTER_H_

// Makes the hardware encoder (VTVideoEncodeAccelerator) usable as a
// VideoEncoder (see video_encoder.h for the calling contract).
//
// The accelerator runs on a thread of the adapter's own, the accelerator
// thread, on which all state of the adapter lives; the public operations
// only post to it, and every completion and output is posted back to the
// callback task runner given at construction. The accelerator is initialised
// by the first frame (requests made meanwhile wait and are replayed in
// order). One output buffer goes back and forth; each filled buffer becomes a
// VideoEncoderOutput paired with its request's completion, frame tracker and
// colour space. H.264 is handed out length-prefixed with an AVC decoder
// configuration record as its codec description (set on the first output and
// whenever the parameter sets change); HEVC keeps the accelerator's Annex B
// bytes.
//
// States: not initialised, waiting for the first frame, initialising, ready
// to encode, flushing. After an error the adapter stays not initialised and
// refuses later encodes and flushes.
//
// Ownership: owned by the video encoder frame sink; destroying it (on the
// sequence that owns it) stops the accelerator thread and drops every
// pending completion unrun.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/feature_list.h"
#include "base/memory/weak_ptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/thread.h"
#include "media/video/h264_annexb_to_avc_bitstream_converter.h"
#include "streamcore/video_encoder.h"
#include "streamcore/vt_video_encode_accelerator.h"

namespace streamcore {

// Pads every H.264 frame up to the per-frame share of the target bitrate
// (off by default), for receivers that expect a steady byte stream.
BASE_DECLARE_FEATURE(kVtEncFillBytestream);

// `data` (length-prefixed NAL units with `nal_length_size` bytes of length,
// 1, 2 or 4) grown to at least `target_size` bytes with filler NAL units:
// length, 0x0C, 0xFF..., 0x80. Data already that long is returned as it is;
// a shortfall smaller than one filler unit (length + 2 bytes) overshoots the
// target. Where one unit's length field cannot hold the shortfall, several
// units follow each other.
std::vector<uint8_t> FillH264Avc(size_t target_size,
                                 uint8_t nal_length_size,
                                 std::vector<uint8_t> data);

class VideoEncodeAcceleratorAdapter final : public VideoEncoder {
 public:
  // Encodes with `backend`'s libavcodec encoders; the production kind uses
  // VTVideoEncodeAccelerator::Backend::Vaapi().
  VideoEncodeAcceleratorAdapter(scoped_refptr<base::SequencedTaskRunner> callback_task_runner,
                                VTVideoEncodeAccelerator::Backend backend);
  ~VideoEncodeAcceleratorAdapter() override;

  void Initialize(media::VideoCodecProfile profile,
                  Options options,
                  OutputCallback output_callback,
                  DoneCallback done_callback) override;
  void Encode(EncodeRequest request, DoneCallback done_callback) override;
  void ChangeOptions(const Options& options, DoneCallback done_callback) override;
  void Flush(DoneCallback done_callback) override;

  // Client operations: posted by the accelerator to the accelerator thread.
  void RequireBitstreamBuffers(unsigned count, const gfx::Size& input_coded_size,
                               size_t buffer_size);
  void BitstreamBufferReady(int32_t buffer_id,
                            const VTVideoEncodeAccelerator::BitstreamBufferMetadata& metadata,
                            base::TimeDelta decode_time);
  void NotifyErrorStatus(const media::EncoderStatus& status);
  void FlushCompleted(bool success);

 private:
  enum class State {
    kNotInitialized = 0,
    kWaitingForFirstFrame = 1,
    kInitializing = 2,
    kReadyToEncode = 3,
    kFlushing = 4,
  };
  struct PendingOp {
    DoneCallback done_callback;
    scoped_refptr<FrameTracker> frame_tracker;
    base::TimeDelta timestamp;
    gfx::ColorSpace color_space;
  };
  struct PendingEncode {
    DoneCallback done_callback;
    EncodeRequest request;
  };

  void InitializeOnAcceleratorThread(media::VideoCodecProfile profile,
                                     Options options,
                                     OutputCallback output_callback,
                                     DoneCallback done_callback);
  void EncodeOnAcceleratorThread(EncodeRequest request, DoneCallback done_callback);
  void ChangeOptionsOnAcceleratorThread(Options options, DoneCallback done_callback);
  void FlushOnAcceleratorThread(DoneCallback done_callback);
  void InitializeInternalOnAcceleratorThread();
  void InitCompleted(media::EncoderStatus status);
  // The accelerator's bitrate for `options`.
  media::Bitrate AcceleratorBitrate(const Options& options) const;
  // `data` in the form handed out, updating the codec description; an
  // error status when the accelerator's bytes cannot be converted.
  base::expected<std::vector<uint8_t>, media::EncoderStatus> ConvertPayload(
      std::span<const uint8_t> payload,
      bool& description_changed);
  void DestroyOnAcceleratorThread();

  base::Thread accelerator_thread_;
  const VTVideoEncodeAccelerator::Backend backend_;
  std::vector<uint8_t> output_buffer_;
  std::unique_ptr<VTVideoEncodeAccelerator> accelerator_;
  std::unique_ptr<media::H264AnnexBToAvcBitstreamConverter> h264_converter_;
  std::deque<PendingOp> active_encodes_;
  std::optional<PendingOp> pending_flush_;
  scoped_refptr<base::SingleThreadTaskRunner> accelerator_task_runner_;
  const scoped_refptr<base::SequencedTaskRunner> callback_task_runner_;
  State state_ = State::kNotInitialized;
  std::optional<bool> flush_supported_;
  std::vector<PendingEncode> pending_encodes_;
  media::VideoCodecProfile profile_ = media::VIDEO_CODEC_PROFILE_UNKNOWN;
  Options options_;
  OutputCallback output_callback_;
  scoped_refptr<base::RefCountedBytes> codec_description_;
  // Hands the accelerator its client pointer; used and dropped on the
  // accelerator thread only.
  base::WeakPtrFactory<VideoEncodeAcceleratorAdapter> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_VIDEO_ENCODE_ACCELERATOR_ADAPTER_H_
