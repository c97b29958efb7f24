// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_producer_support.h"

#include "base/trace_event/trace_event.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace streamcore {

namespace {

// Each service keeps 6 buffers in flight per device.
constexpr int32_t kDeviceClientBufferCount = 6;

}  // namespace

FormatChainStep RequestedFormatStep(const VideoCaptureParams& params) {
  FormatChainStep step;
  step.kind = FormatChainStepKind::kRequested;
  step.component = FormatChainComponent::kProducerParams;
  step.provenance = FormatChainProvenance::kConfigured;
  step.format.pixel_format = params.requested_format.pixel_format;
  step.format.color_space = params.color_space;
  step.format.frame_size = params.requested_format.frame_size;
  step.format.frame_rate = params.requested_format.frame_rate;
  return step;
}

std::unique_ptr<VideoCaptureDeviceClient> MakeVideoFrameReceiver(
    scoped_refptr<base::SequencedTaskRunner> task_runner,
    scoped_refptr<FramePromiseRelay> relay,
    VideoFrameReceiverImpl::Callbacks callbacks) {
  TRACE_EVENT0("disabled-by-default-video_and_image_capture", "MakeVideoFrameReceiver");
  return CreateVideoCaptureDeviceClient(
      kDeviceClientBufferCount,
      std::make_unique<VideoFrameReceiverImpl>(std::move(task_runner), std::move(relay),
                                               std::move(callbacks)));
}

}  // namespace streamcore
