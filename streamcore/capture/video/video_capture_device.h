// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_H_

// The interface every capture device implements (cameras, the fake and
// file-backed test devices, screen and window capture), and the client it
// delivers into. A device never sees consumers: it is started with a
// request and a client, pushes frames, errors and logs into the client, and
// is stopped; it may be started again afterwards.
//
// Threading: a device is created, started, stopped and destroyed on its
// task runner; it calls its client from there.
// Ownership: a started device owns its client until StopAndDeAllocate().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/time/time.h"
#include "streamcore/capture/video/format_chain_frame_recording.h"
#include "streamcore/capture/video/format_chain_setup_recording.h"
#include "streamcore/capture/video/photo_types.h"
#include "streamcore/capture/video/scoped_buffer_pool_reservation.h"
#include "streamcore/capture/video/video_capture_buffer_handle.h"
#include "streamcore/capture/video/video_capture_buffer_pool.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_format.h"
#include "streamcore/capture/video/video_capture_frame_drop_reason.h"
#include "streamcore/capture/video/video_capture_params.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/rect.h"

namespace streamcore {

class VideoCaptureDevice {
 public:
  class Client {
   public:
    // One reserved pool buffer a device fills itself. Move-only; destroying
    // it gives the producer's hold back to the pool.
    struct Buffer {
      Buffer() = default;
      Buffer(int id,
             int frame_feedback_id,
             scoped_refptr<VideoCaptureBufferPool> pool,
             std::unique_ptr<ScopedBufferAccessPermission> access_permission)
          : id(id),
            frame_feedback_id(frame_feedback_id),
            pool(std::move(pool)),
            access_permission(std::move(access_permission)) {}
      Buffer(Buffer&&) = default;
      Buffer& operator=(Buffer&&) = default;
      ~Buffer() { access_permission.reset(); }

      std::unique_ptr<VideoCaptureBufferHandle> GetHandleForInProcessAccess() const {
        return pool->GetHandleForInProcessAccess(id);
      }

      int id = 0;
      int frame_feedback_id = 0;
      scoped_refptr<VideoCaptureBufferPool> pool;
      std::unique_ptr<ScopedBufferAccessPermission> access_permission;
      bool is_premapped = false;
    };

    virtual ~Client() = default;

    virtual void OnCaptureConfigurationChanged() = 0;
    virtual std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() = 0;
    virtual std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() = 0;

    // A frame as bytes in CPU memory, read only during the call.
    // `rotation_degrees` must be a multiple of 90. Without a recording the
    // client begins one.
    virtual void OnIncomingCapturedData(const uint8_t* data,
                                        int length,
                                        const VideoCaptureFormat& format,
                                        const gfx::ColorSpace& color_space,
                                        float sdr_white_level,
                                        int rotation_degrees,
                                        bool flip_vertically,
                                        base::TimeTicks reference_time,
                                        base::TimeDelta timestamp,
                                        int frame_feedback_id,
                                        std::unique_ptr<FormatChainFrameRecording> recording) = 0;

    virtual ReserveResult ReserveOutputBuffer(const gfx::Size& frame_size,
                                              media::VideoPixelFormat format,
                                              int frame_feedback_id,
                                              Buffer* buffer,
                                              VideoCaptureBufferType type) = 0;
    virtual void OnIncomingCapturedBuffer(Buffer buffer,
                                          const VideoCaptureFormat& format,
                                          base::TimeTicks reference_time,
                                          base::TimeDelta timestamp,
                                          std::unique_ptr<FormatChainFrameRecording> recording) = 0;
    virtual void OnIncomingCapturedBufferExt(
        Buffer buffer,
        const VideoCaptureFormat& format,
        const gfx::ColorSpace& color_space,
        float sdr_white_level,
        base::TimeTicks reference_time,
        base::TimeDelta timestamp,
        const gfx::Rect& visible_rect,
        std::unique_ptr<FormatChainFrameRecording> recording) = 0;

    virtual void OnError(VideoCaptureError error,
                         const base::Location& from_here,
                         const std::string& reason) = 0;
    virtual void OnFrameDropped(VideoCaptureFrameDropReason reason,
                                std::unique_ptr<FormatChainFrameRecording> recording) = 0;
    virtual void OnLog(const std::string& message) = 0;
    virtual double GetBufferPoolUtilization() const = 0;
    virtual void OnStarted() = 0;

    // With frame feedback id 0.
    void OnIncomingCapturedData(const uint8_t* data,
                                int length,
                                const VideoCaptureFormat& format,
                                const gfx::ColorSpace& color_space,
                                int rotation_degrees,
                                bool flip_vertically,
                                base::TimeTicks reference_time,
                                base::TimeDelta timestamp) {
      OnIncomingCapturedData(data, length, format, color_space, 203.0f, rotation_degrees,
                             flip_vertically, reference_time, timestamp, 0, nullptr);
    }
  };

  virtual ~VideoCaptureDevice() = default;

  virtual void AllocateAndStart(const VideoCaptureParams& params,
                                std::unique_ptr<Client> client) = 0;
  virtual void UpdateSDRWhiteLevel(float) {}
  virtual void RequestRefreshFrame() {}
  virtual void MaybeSuspend() {}
  virtual void Resume() {}
  virtual void StopAndDeAllocate() = 0;

  // A device that does not support photos drops the callbacks unrun.
  virtual void GetPhotoState(base::OnceCallback<void(mojom::PhotoStatePtr)>) {}
  virtual void SetPhotoOptions(mojom::PhotoSettingsPtr, base::OnceCallback<void(bool)>) {}
  virtual void TakePhoto(base::OnceCallback<void(mojom::BlobPtr)>) {}
};

// A full pool is reason 15, a failed allocation 16.
VideoCaptureFrameDropReason ConvertReservationFailureToFrameDropReason(ReserveResult result);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_H_
