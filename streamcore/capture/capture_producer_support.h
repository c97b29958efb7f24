// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_PRODUCER_SUPPORT_H_
#define STREAMCORE_CAPTURE_CAPTURE_PRODUCER_SUPPORT_H_

// What the camera and the desktop capture services do alike for a producer:
// the format-chain step that records the request, the capture device client
// that feeds the producer's relay, and deleting device-side objects on the
// device's sequence.

#include <memory>

#include "base/functional/bind.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/video/format_chain_step.h"
#include "streamcore/capture/video/frame_promise_relay.h"
#include "streamcore/capture/video/video_capture_params.h"
#include "streamcore/capture/video/video_frame_receiver_impl.h"

namespace streamcore {

class VideoCaptureDeviceClient;

// "requested" / "producer-params" / "configured" with the request's format.
FormatChainStep RequestedFormatStep(const VideoCaptureParams& params);

// A capture device client with a pool of 6 buffers whose frames reach
// `relay` through a frame receiver on `task_runner`. Runs on `task_runner`.
std::unique_ptr<VideoCaptureDeviceClient> MakeVideoFrameReceiver(
    scoped_refptr<base::SequencedTaskRunner> task_runner,
    scoped_refptr<FramePromiseRelay> relay,
    VideoFrameReceiverImpl::Callbacks callbacks);

// Deletes `object` by a task on `task_runner`, after what is posted there.
template <typename T>
void DeleteOn(const scoped_refptr<base::SequencedTaskRunner>& task_runner,
              std::unique_ptr<T> object) {
  if (object)
    task_runner->PostTask(FROM_HERE, base::BindOnce([](std::unique_ptr<T>) {}, std::move(object)));
}

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_PRODUCER_SUPPORT_H_
