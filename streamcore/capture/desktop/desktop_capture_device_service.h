// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_H_

// Shares display and window capture devices among everything that shows
// the same source the same way. A consumer asks for a source with options
// and params and gets a session handle at once; it joins the producer whose
// key (DesktopCaptureKey) equals the request's, or a new producer and
// device are made. The consumer learns about the device only through its
// callbacks, each run as its own task on the consumer task runner with the
// producer id first. A live change of one consumer never alters what other
// consumers see: it is applied in place only for a sole consumer of a
// device that takes it live, else the consumer moves to the producer of the
// changed key.
//
// Threading: every operation on the service's sequence; devices are made,
// driven and deleted on it too, each call as a posted task.

#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/sequence_bound.h"
#include "modules/desktop_capture/desktop_vector.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/desktop/create_desktop_capture_device.h"
#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/desktop/desktop_media_id.h"
#include "streamcore/capture/desktop/scoped_desktop_capture_session_handle.h"
#include "streamcore/capture/shutdown_oracle.h"
#include "streamcore/capture/video/format_chain_step.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_params.h"
#include "ui/gfx/geometry/rect.h"

namespace streamcore {

class DesktopCaptureDeviceService {
 public:
  // The status and visible-rectangle callbacks must be set; the others may
  // be empty.
  struct Callbacks {
    base::RepeatingCallback<void(DesktopProducerId, CaptureDeviceMetrics)>
        on_device_metrics_changed;
    base::RepeatingCallback<
        void(DesktopProducerId, CaptureDeviceStatus, std::optional<VideoCaptureError>)>
        on_status_changed;
    base::RepeatingCallback<void(DesktopProducerId, gfx::Rect)> on_visible_rect_changed;
    base::RepeatingCallback<void(DesktopProducerId, webrtc::DesktopVector)> on_top_left_changed;
    base::RepeatingCallback<void(DesktopProducerId, double)> on_scale_factor_changed;
    base::RepeatingCallback<void(DesktopProducerId, FormatChainSnapshot)> on_format_chain_changed;
  };

  using DeviceCreator =
      base::RepeatingCallback<CreateDesktopCaptureDeviceResult(const DesktopMediaID&,
                                                               DesktopCaptureOptions)>;

  // The service on `task_runner`'s sequence; consumers are told there too.
  static base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>> Create(
      scoped_refptr<base::SequencedTaskRunner> task_runner,
      ShutdownOracle oracle);
  // A service on the calling sequence, telling consumers there.
  static std::unique_ptr<DesktopCaptureDeviceService> CreateForTesting(ShutdownOracle oracle);

  virtual ~DesktopCaptureDeviceService() = default;

  // Never empty. A NaN or infinite frame rate or SDR white level, or a rate
  // that is not positive, is refused: the consumer is told errored (155) on
  // a producer that is never made.
  virtual std::unique_ptr<ScopedDesktopCaptureSessionHandle> CreateDeviceAndStartCapturing(
      const DesktopMediaID& media_id,
      const DesktopCaptureOptions& options,
      const VideoCaptureParams& params,
      Callbacks callbacks) = 0;
  virtual void SetDesktopCaptureDeviceCreatorForTesting(DeviceCreator creator) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_H_
