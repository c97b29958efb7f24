// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_frame_receiver_impl.h"

#include <sys/mman.h>

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_macros.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

namespace {

// A pool buffer mapped read-only for as long as a frame or the receiver
// needs it.
std::shared_ptr<const void> MapBuffer(const SharedBufferRegion& region) {
  if (!region.fd.is_valid() || region.size == 0)
    return nullptr;
  void* data = mmap(nullptr, region.size, PROT_READ, MAP_SHARED, region.fd.get(), 0);
  if (data == MAP_FAILED) {
    PLOG(ERROR) << "Could not map capture buffer";
    return nullptr;
  }
  const size_t size = region.size;
  return std::shared_ptr<const void>(data, [size](const void* p) {
    munmap(const_cast<void*>(p), size);
  });
}

FormatChainStep ReceiverStep(FormatChainStepKind kind,
                             FormatChainComponent component,
                             const VideoFrameInfo& info) {
  FormatChainStep step;
  step.kind = kind;
  step.component = component;
  step.provenance = FormatChainProvenance::kObserved;
  step.format.pixel_format = info.pixel_format;
  step.format.frame_size = info.coded_size;
  step.format.frame_rate = static_cast<float>(info.metadata.frame_rate.value_or(0));
  step.format.color_space = info.color_space;
  return step;
}

}  // namespace

VideoFrameReceiverImpl::VideoFrameReceiverImpl(scoped_refptr<base::SequencedTaskRunner> task_runner,
                                               scoped_refptr<FramePromiseRelay> relay,
                                               Callbacks callbacks)
    : task_runner_(std::move(task_runner)), relay_(std::move(relay)), callbacks_(std::move(callbacks)) {
  CHECK(callbacks_.on_status_changed) << "on_status_changed";
  CHECK(callbacks_.on_format_chain_changed) << "on_format_chain_changed";
  CHECK(callbacks_.on_visible_rect_changed) << "on_visible_rect_changed";
  CHECK(callbacks_.on_device_metrics_changed) << "on_device_metrics_changed";
  CHECK(relay_);
  recorder_ = base::MakeRefCounted<FormatChainRecorder>(
      task_runner_, base::BindPostTask(task_runner_, callbacks_.on_format_chain_changed));
}

VideoFrameReceiverImpl::~VideoFrameReceiverImpl() {
  recorder_->Deactivate();
}

void VideoFrameReceiverImpl::OnNewBuffer(int32_t buffer_id, SharedBufferRegion region) {
  std::shared_ptr<const void> mapping = MapBuffer(region);
  base::AutoLock hold(lock_);
  const size_t size = mapping ? region.size : 0;
  const auto result = buffers_.emplace(buffer_id, std::make_pair(std::move(mapping), size));
  CHECK(result.second) << "result.second";
}

void VideoFrameReceiverImpl::OnBufferRetired(int32_t buffer_id) {
  base::AutoLock hold(lock_);
  buffers_.erase(buffer_id);
}

void VideoFrameReceiverImpl::OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                                                  std::vector<ReadyFrameInBuffer>) {
  std::unique_ptr<FormatChainFrameRecording> recording = std::move(frame.format_chain_recording);
  std::shared_ptr<const void> mapping;
  size_t mapped_size = 0;
  bool known = false;
  {
    base::AutoLock hold(lock_);
    const auto it = buffers_.find(frame.buffer_id);
    known = it != buffers_.end();
    if (known) {
      mapping = it->second.first;
      mapped_size = it->second.second;
    }
  }
  if (!known) {
    LOG(ERROR) << "Missing buffer context for buffer_id: " << frame.buffer_id;
    if (recording)
      recording->FinalizeDropped(VideoCaptureFrameDropReason::kMissingBufferContextForBufferId);
    CountFrame(false);
    return;
  }
  const VideoFrameInfo& info = *frame.frame_info;
  if (!mapping) {
    if (recording)
      // The buffer could not be mapped, so the frame cannot be handed on.
      recording->FinalizeDropped(static_cast<VideoCaptureFrameDropReason>(29));
    CountFrame(false);
    return;
  }
  FormatChainSteps steps{
      ReceiverStep(FormatChainStepKind::kReceiverInput, FormatChainComponent::kReceiver, info),
      ReceiverStep(FormatChainStepKind::kRendererOutput, FormatChainComponent::kRenderer, info)};

  auto captured = std::make_shared<CapturedVideoFrame>();
  captured->info = info;
  captured->data = static_cast<const uint8_t*>(mapping.get());
  captured->size = mapped_size;
  captured->mapping = std::move(mapping);
  captured->read_permission = std::move(frame.buffer_read_permission);

  std::optional<gfx::Rect> changed_rect;
  {
    base::AutoLock hold(lock_);
    if (last_visible_rect_ != info.visible_rect) {
      last_visible_rect_ = info.visible_rect;
      changed_rect = info.visible_rect;
    }
  }
  if (changed_rect)
    task_runner_->PostTask(FROM_HERE,
                           base::BindOnce(callbacks_.on_visible_rect_changed, *changed_rect));
  if (recording)
    recording->FinalizeDelivered(std::move(steps));
  relay_->Publish(std::move(captured));
  CountFrame(true);
}

std::unique_ptr<FormatChainFrameRecording> VideoFrameReceiverImpl::BeginFrameChain() {
  return recorder_->BeginFrame();
}

std::unique_ptr<FormatChainSetupRecording> VideoFrameReceiverImpl::BeginSetupChain() {
  return recorder_->BeginSetupChain();
}

void VideoFrameReceiverImpl::OnCaptureConfigurationChanged() {
  VLOG(1) << "OnCaptureConfigurationChanged";
}

void VideoFrameReceiverImpl::OnError(VideoCaptureError error) {
  PostStatus(CaptureDeviceStatus::kError, error);
}

void VideoFrameReceiverImpl::OnFrameDropped(VideoCaptureFrameDropReason reason) {
  UMA_HISTOGRAM_EXACT_LINEAR("streamcore.VideoFrameReceiverImpl.FrameDropReason",
                             static_cast<int>(reason), 34);
  LOG(WARNING) << "Video frame receiver: Frame dropped: " << ToString(reason);
}

void VideoFrameReceiverImpl::OnLog(const std::string& message) {
  LOG(INFO) << "OnLog" << ": " << message;
}

void VideoFrameReceiverImpl::OnStarted() {
  {
    base::AutoLock hold(lock_);
    metrics_ = CaptureDeviceMetrics{};
    started_ = base::TimeTicks::Now();
    last_update_ = started_;
  }
  PostStatus(CaptureDeviceStatus::kStarted, std::nullopt);
}

void VideoFrameReceiverImpl::OnStopped() {
  PostStatus(CaptureDeviceStatus::kStopped, std::nullopt);
}

void VideoFrameReceiverImpl::PostStatus(CaptureDeviceStatus status,
                                        std::optional<VideoCaptureError> error) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(callbacks_.on_status_changed, status, error));
}

void VideoFrameReceiverImpl::CountFrame(bool delivered) {
  CaptureDeviceMetrics metrics;
  {
    base::AutoLock hold(lock_);
    const base::TimeTicks now = base::TimeTicks::Now();
    if (delivered) {
      ++metrics_.total_frames_captured;
      ++metrics_.delta_frames_captured;
    } else {
      ++metrics_.frames_dropped;
    }
    metrics_.time_since_device_started = now - started_;
    metrics_.time_since_last_update = now - last_update_;
    metrics = metrics_;
    // Each report starts the next interval.
    last_update_ = now;
    metrics_.delta_frames_captured = 0;
  }
  task_runner_->PostTask(FROM_HERE, base::BindOnce(callbacks_.on_device_metrics_changed, metrics));
}

}  // namespace streamcore
