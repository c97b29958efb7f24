// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_CLIENT_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_CLIENT_H_

// The client every running capture device delivers into: it puts frames
// into buffers of its pool, normalising them on the way (formats other than
// I420 and ARGB become I420, rotation and flips are applied to the pixels,
// depth frames become grey ARGB), and hands them to its frame receiver. It
// announces each pool buffer to the receiver once and retires it when the
// pool evicts it or the client goes.
//
// Guarantees: every frame, delivered or dropped, ends in exactly one
// finalised format-chain recording. Frames a camera can send that cannot be
// converted (too few bytes, odd sizes where planes are subsampled, no
// pixels left after cropping) are dropped with "frame has invalid format";
// no conversion reads past the given bytes or writes past the buffer. A
// rotation that is not a multiple of 90 is the device's bug and stops the
// process.
// Threading: used from one capture sequence at a time; no lock.
// Ownership: owns the receiver; shares the pool. Destruction retires every
// announced buffer, reports OnStopped, releases the pool, then destroys the
// receiver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video/video_capture_buffer_pool.h"
#include "streamcore/capture/video/video_capture_device.h"
#include "streamcore/capture/video/video_frame_receiver.h"

namespace streamcore {

class VideoCaptureDeviceClient : public VideoCaptureDevice::Client {
 public:
  VideoCaptureDeviceClient(std::unique_ptr<VideoFrameReceiver> receiver,
                           scoped_refptr<VideoCaptureBufferPool> buffer_pool);
  VideoCaptureDeviceClient(const VideoCaptureDeviceClient&) = delete;
  VideoCaptureDeviceClient& operator=(const VideoCaptureDeviceClient&) = delete;
  ~VideoCaptureDeviceClient() override;

  using VideoCaptureDevice::Client::OnIncomingCapturedData;

  void OnCaptureConfigurationChanged() override;
  std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() override;
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() override;
  void OnIncomingCapturedData(const uint8_t* data,
                              int length,
                              const VideoCaptureFormat& format,
                              const gfx::ColorSpace& color_space,
                              float sdr_white_level,
                              int rotation_degrees,
                              bool flip_vertically,
                              base::TimeTicks reference_time,
                              base::TimeDelta timestamp,
                              int frame_feedback_id,
                              std::unique_ptr<FormatChainFrameRecording> recording) override;
  ReserveResult ReserveOutputBuffer(const gfx::Size& frame_size,
                                    media::VideoPixelFormat format,
                                    int frame_feedback_id,
                                    Buffer* buffer,
                                    VideoCaptureBufferType type) override;
  void OnIncomingCapturedBuffer(Buffer buffer,
                                const VideoCaptureFormat& format,
                                base::TimeTicks reference_time,
                                base::TimeDelta timestamp,
                                std::unique_ptr<FormatChainFrameRecording> recording) override;
  void OnIncomingCapturedBufferExt(Buffer buffer,
                                   const VideoCaptureFormat& format,
                                   const gfx::ColorSpace& color_space,
                                   float sdr_white_level,
                                   base::TimeTicks reference_time,
                                   base::TimeDelta timestamp,
                                   const gfx::Rect& visible_rect,
                                   std::unique_ptr<FormatChainFrameRecording> recording) override;
  void OnError(VideoCaptureError error,
               const base::Location& from_here,
               const std::string& reason) override;
  void OnFrameDropped(VideoCaptureFrameDropReason reason,
                      std::unique_ptr<FormatChainFrameRecording> recording) override;
  void OnLog(const std::string& message) override;
  double GetBufferPoolUtilization() const override;
  void OnStarted() override;

  VideoFrameReceiver* receiver() const { return receiver_.get(); }
  VideoCaptureBufferPool* buffer_pool() const { return buffer_pool_.get(); }

 private:
  struct DeliveryArgs;

  void DeliverDirect(const uint8_t* data,
                     const VideoCaptureFormat& format,
                     const DeliveryArgs& args,
                     std::unique_ptr<FormatChainFrameRecording> recording);
  void DeliverY16AsArgb(const uint8_t* data,
                        int length,
                        const VideoCaptureFormat& format,
                        const DeliveryArgs& args,
                        std::unique_ptr<FormatChainFrameRecording> recording);
  void DeliverConverted(const uint8_t* data,
                        int length,
                        const VideoCaptureFormat& format,
                        const DeliveryArgs& args,
                        std::unique_ptr<FormatChainFrameRecording> recording);

  // Declared before the pool so that it is destroyed after it.
  std::unique_ptr<VideoFrameReceiver> receiver_;
  std::vector<int> buffer_ids_known_by_receiver_;
  scoped_refptr<VideoCaptureBufferPool> buffer_pool_;
  media::VideoPixelFormat last_captured_pixel_format_ = media::PIXEL_FORMAT_UNKNOWN;
};

// A client for a device that is being opened: a new pool of at most
// `buffer_count` buffers of its own (the capture services ask for 6) and
// `receiver`, which the client owns. Cannot fail.
std::unique_ptr<VideoCaptureDeviceClient> CreateVideoCaptureDeviceClient(
    int32_t buffer_count,
    std::unique_ptr<VideoFrameReceiver> receiver);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_CLIENT_H_
