// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_device_service_impl.h"

#include <cmath>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/capture/capture_producer_support.h"
#include "streamcore/capture/video/video_capture_device_client.h"
#include "streamcore/capture/video/video_frame_receiver_impl.h"

namespace streamcore {

namespace {

constexpr char kTraceCategory[] = "disabled-by-default-video_and_image_capture";

// A NaN never equals itself, so it could never match a key again; an
// infinite or non-positive rate paces nothing. Such values are refused.
bool IsUsableRate(float value) {
  return std::isfinite(value) && value > 0;
}

bool IsUsableRequest(const DesktopCaptureOptions& options, const VideoCaptureParams& params) {
  return IsUsableRate(params.requested_format.frame_rate) &&
         std::isfinite(params.sdr_white_level) && std::isfinite(options.sdr_white_level());
}

}  // namespace

// static
base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>>
DesktopCaptureDeviceService::Create(scoped_refptr<base::SequencedTaskRunner> task_runner,
                                    ShutdownOracle oracle) {
  return base::SequenceBound<std::unique_ptr<DesktopCaptureDeviceService>>(
      task_runner,
      std::make_unique<DesktopCaptureDeviceServiceImpl>(std::move(oracle), task_runner));
}

// static
std::unique_ptr<DesktopCaptureDeviceService> DesktopCaptureDeviceService::CreateForTesting(
    ShutdownOracle oracle) {
  return std::make_unique<DesktopCaptureDeviceServiceImpl>(
      std::move(oracle), base::SequencedTaskRunner::GetCurrentDefault());
}

DesktopCaptureDeviceServiceImpl::DesktopCaptureDeviceServiceImpl(
    ShutdownOracle oracle,
    scoped_refptr<base::SequencedTaskRunner> consumer_task_runner)
    : manager_(std::move(oracle),
               base::BindRepeating(&DesktopCaptureDeviceServiceImpl::OnProducerRemoved,
                                   base::Unretained(this)),
               std::move(consumer_task_runner)),
      device_creator_(
          base::BindRepeating([](const DesktopMediaID& source, DesktopCaptureOptions options) {
            return CreateDesktopCaptureDevice(source, options);
          })) {}

DesktopCaptureDeviceServiceImpl::~DesktopCaptureDeviceServiceImpl() {
  LOG(INFO) << "Shutting down desktop capture device service and invalidating callbacks.";
  weak_factory_.InvalidateWeakPtrs();
  manager_.RemoveAllProducers();
  LOG(INFO) << "Desktop capture device service teardown queued.";
}

void DesktopCaptureDeviceServiceImpl::SetDesktopCaptureDeviceCreatorForTesting(
    DeviceCreator creator) {
  device_creator_ = std::move(creator);
}

std::unique_ptr<ScopedDesktopCaptureSessionHandle>
DesktopCaptureDeviceServiceImpl::CreateDeviceAndStartCapturing(const DesktopMediaID& media_id,
                                                               const DesktopCaptureOptions& options,
                                                               const VideoCaptureParams& params,
                                                               Callbacks callbacks) {
  TRACE_EVENT0(kTraceCategory, "DesktopCaptureDeviceServiceImpl::CreateDeviceAndStartCapturing");
  CHECK(callbacks.on_status_changed);
  CHECK(callbacks.on_visible_rect_changed);
  if (!IsUsableRequest(options, params)) {
    LOG(ERROR) << "Refusing a desktop capture with frame rate "
               << params.requested_format.frame_rate << " and SDR white level "
               << params.sdr_white_level;
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(callbacks.on_status_changed, DesktopProducerId(),
                                  CaptureDeviceStatus::kError,
                                  VideoCaptureError::kFailedToCreateDesktopCaptureDevice));
    return std::make_unique<ScopedDesktopCaptureSessionHandle>(
        DesktopProducerId(), base::OnceClosure(),
        FramePromiseRelay::Create(ShutdownOracle(base::BindRepeating([] { return false; }))),
        ConsumerId());
  }
  const DesktopCaptureKey key = DesktopCaptureKey::From(media_id, options, params);
  if (ProducerInfo* running = manager_.FindInfo(key))
    return AddReceiverToExistingDevice(*running, std::move(callbacks));
  VLOG(3) << "Creating initial device: " << media_id.ToString();
  ProducerInfo& info = CreateProducer(key, media_id, options, params);
  return AddReceiverToExistingDevice(info, std::move(callbacks));
}

DesktopCaptureDeviceServiceImpl::ProducerInfo& DesktopCaptureDeviceServiceImpl::CreateProducer(
    const DesktopCaptureKey& key,
    const DesktopMediaID& media_id,
    const DesktopCaptureOptions& options,
    const VideoCaptureParams& params) {
  DesktopProducerDevice payload;
  payload.options = options;
  payload.params = params;
  payload.device_task_runner = base::SequencedTaskRunner::GetCurrentDefault();
  ProducerInfo& info = manager_.AddProducer(key, std::move(payload));
  manager_.SetFormatChainBaseline(info, RequestedFormatStep(params));
  info.device.device_task_runner->PostTaskAndReplyWithResult(
      FROM_HERE, base::BindOnce(device_creator_, media_id, options),
      base::BindOnce(&DesktopCaptureDeviceServiceImpl::HandleDeviceCreation,
                     weak_factory_.GetWeakPtr(), info.id));
  return info;
}

std::unique_ptr<ScopedDesktopCaptureSessionHandle>
DesktopCaptureDeviceServiceImpl::AddReceiverToExistingDevice(ProducerInfo& info,
                                                             Callbacks callbacks) {
  ConsumerShare share = manager_.AddConsumer(info, std::move(callbacks));
  auto handle = std::make_unique<ScopedDesktopCaptureSessionHandle>(
      share.producer_id, std::move(share.release_closure), std::move(share.promise_relay),
      share.consumer_id);
  const auto weak = weak_factory_.GetWeakPtr();
  const scoped_refptr<ScopedDesktopCaptureSessionHandle::State>& state = handle->state();
  auto live = [&](LiveChange change) {
    return base::BindPostTaskToCurrentDefault(base::BindRepeating(
        &DesktopCaptureDeviceServiceImpl::ApplyLiveChange, weak, state, change));
  };
  handle->SetCallbacks(base::BindRepeating([](base::RepeatingCallback<void(float)> apply,
                                              bool capture) { apply.Run(capture ? 1.0f : 0.0f); },
                                           live(LiveChange::kCursor)),
                       live(LiveChange::kFrameRate), live(LiveChange::kSDRWhiteLevel),
                       base::BindPostTaskToCurrentDefault(base::BindRepeating(
                           &DesktopCaptureDeviceServiceImpl::Replay, weak, state)));
  return handle;
}

void DesktopCaptureDeviceServiceImpl::HandleDeviceCreation(
    DesktopProducerId id,
    CreateDesktopCaptureDeviceResult result) {
  TRACE_EVENT0(kTraceCategory, "DesktopCaptureDeviceServiceImpl::HandleDeviceCreation");
  ProducerInfo* info = manager_.FindInfoById(id);
  if (!info) {
    DeleteOn(base::SequencedTaskRunner::GetCurrentDefault(), std::move(result.device));
    return;
  }
  if (!result.device) {
    LOG(ERROR) << "Failed to create device: " << id;
    manager_.NotifyChangeStatusByProducerID(id, CaptureDeviceStatus::kError,
                                            VideoCaptureError::kFailedToCreateDesktopCaptureDevice);
    return;
  }
  DesktopProducerDevice& producer = info->device;
  producer.caps = result.caps;
  DeleteOn(producer.device_task_runner, std::move(producer.device));
  producer.device = std::move(result.device);
  const uint64_t epoch = ++info->device_epoch;
  VideoFrameReceiverImpl::Callbacks callbacks{
      manager_.MakeFormatChainCallback(id, epoch), manager_.MakeStatusChangedCallback(id, epoch),
      manager_.MakeVisibleRectCallback(id, epoch), manager_.MakeMetricsCallback(id, epoch)};
  producer.device_task_runner->PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(&MakeVideoFrameReceiver, producer.device_task_runner, info->promise_relay,
                     std::move(callbacks)),
      base::BindOnce(&DesktopCaptureDeviceServiceImpl::FinishConfigureAllocateAndStart,
                     weak_factory_.GetWeakPtr(), id, epoch));
}

void DesktopCaptureDeviceServiceImpl::FinishConfigureAllocateAndStart(
    DesktopProducerId id,
    uint64_t epoch,
    std::unique_ptr<VideoCaptureDeviceClient> client) {
  ProducerInfo* info = manager_.FindInfoById(id);
  if (!info || info->device_epoch != epoch || !info->device.device) {
    DeleteOn(base::SequencedTaskRunner::GetCurrentDefault(), std::move(client));
    return;
  }
  DesktopProducerDevice& producer = info->device;
  DesktopCaptureDevice* device = producer.device.get();
  const auto weak = weak_factory_.GetWeakPtr();
  // The device reports from its capture thread; the reports come here.
  device->SetTopLeftChangedCallback(base::BindPostTaskToCurrentDefault(base::BindRepeating(
      [](base::WeakPtr<DesktopCaptureDeviceServiceImpl> self, DesktopProducerId id,
         const webrtc::DesktopVector& point) {
        if (self)
          self->manager_.NotifyTopLeftChanged(id, point);
      },
      weak, id)));
  device->SetScaleFactorChangedCallback(base::BindPostTaskToCurrentDefault(base::BindRepeating(
      [](base::WeakPtr<DesktopCaptureDeviceServiceImpl> self, DesktopProducerId id, float factor) {
        if (self)
          self->manager_.NotifyScaleFactorChanged(id, factor);
      },
      weak, id)));
  producer.started = true;
  producer.device_task_runner->PostTask(
      FROM_HERE, base::BindOnce(
                     [](DesktopCaptureDevice* device, VideoCaptureParams params,
                        std::unique_ptr<VideoCaptureDeviceClient> client) {
                       device->AllocateAndStart(params, std::move(client));
                     },
                     // The device's deletion is posted to the same sequence after this.
                     base::Unretained(device), producer.params, std::move(client)));
}

void DesktopCaptureDeviceServiceImpl::ApplyLiveChange(
    scoped_refptr<ScopedDesktopCaptureSessionHandle::State> state,
    LiveChange change,
    float value) {
  if (change != LiveChange::kCursor &&
      !(change == LiveChange::kFrameRate ? IsUsableRate(value) : std::isfinite(value))) {
    LOG(ERROR) << "Refusing a live desktop capture change to " << value;
    return;
  }
  const ScopedDesktopCaptureSessionHandle::State::Snapshot session = state->GetSnapshot();
  if (!session.valid)
    return;
  ProducerInfo* info = manager_.FindInfoById(session.capture_device_id);
  if (!info)
    return;
  DesktopCaptureOptions options = info->device.options;
  VideoCaptureParams params = info->device.params;
  DesktopCaptureKey expected;
  bool capable = false;
  switch (change) {
    case LiveChange::kCursor:
      options.set_prefer_cursor_embedded(value != 0.0f);
      expected = info->source.WithCursor(value != 0.0f);
      capable = info->device.caps.cursor;
      break;
    case LiveChange::kFrameRate:
      params.requested_format.frame_rate = value;
      expected = info->source.WithFrameRate(value);
      capable = info->device.caps.frame_rate;
      break;
    case LiveChange::kSDRWhiteLevel:
      options.set_sdr_white_level(value);
      params.sdr_white_level = value;
      expected = info->source.WithSDRWhiteLevel(value);
      capable = info->device.caps.sdr_white_level;
      break;
  }
  const DesktopCaptureKey target = DesktopCaptureKey::From(info->source.media_id, options, params);
  CHECK(target == expected);
  if (target == info->source)
    return;

  if (capable && info->consumer_count == 1 && info->device.device && !manager_.FindInfo(target)) {
    manager_.RekeyProducer(info, target);
    info->device.options = options;
    info->device.params = params;
    DesktopCaptureDevice* device = info->device.device.get();
    base::OnceClosure apply;
    switch (change) {
      case LiveChange::kCursor:
        apply = base::BindOnce(&DesktopCaptureDevice::UpdateCursorCapture, base::Unretained(device),
                               value != 0.0f);
        break;
      case LiveChange::kFrameRate:
        apply =
            base::BindOnce(&DesktopCaptureDevice::UpdateFrameRate, base::Unretained(device), value);
        break;
      case LiveChange::kSDRWhiteLevel:
        apply = base::BindOnce(&DesktopCaptureDevice::UpdateSDRWhiteLevel, base::Unretained(device),
                               value);
        break;
    }
    info->device.device_task_runner->PostTask(FROM_HERE, std::move(apply));
    return;
  }

  ProducerInfo* destination = manager_.FindInfo(target);
  if (!destination)
    destination = &CreateProducer(target, info->source.media_id, options, params);
  UpdateSessionAfterConsumerMove(
      state, manager_.MoveConsumerToProducer(info->id, session.consumer_id, destination));
}

void DesktopCaptureDeviceServiceImpl::UpdateSessionAfterConsumerMove(
    const scoped_refptr<ScopedDesktopCaptureSessionHandle::State>& state,
    std::optional<ConsumerShare> share) {
  if (!share)
    return;
  const DesktopProducerId id = share->producer_id;
  const ConsumerId consumer_id = share->consumer_id;
  if (!state->UpdateSession(id, share->promise_relay, std::move(share->release_closure),
                            consumer_id)) {
    // The handle went while the consumer moved: leave the new producer too.
    manager_.RemoveConsumer(id, consumer_id);
    return;
  }
  if (ProducerInfo* info = manager_.FindInfoById(id))
    manager_.ReplayCurrentStateToConsumer(info, consumer_id);
}

void DesktopCaptureDeviceServiceImpl::Replay(
    scoped_refptr<ScopedDesktopCaptureSessionHandle::State> state) {
  const ScopedDesktopCaptureSessionHandle::State::Snapshot session = state->GetSnapshot();
  if (!session.valid)
    return;
  if (ProducerInfo* info = manager_.FindInfoById(session.capture_device_id))
    manager_.ReplayCurrentStateToConsumer(info, session.consumer_id);
}

void DesktopCaptureDeviceServiceImpl::OnProducerRemoved(ProducerInfo& info) {
  DesktopProducerDevice& producer = info.device;
  if (!producer.device) {
    VLOG(3) << "Desktop capture producer " << info.id << " has no bound device to tear down.";
    return;
  }
  if (producer.started) {
    VLOG(3) << "Queueing StopAndDeAllocate for desktop capture producer " << info.id << ".";
    producer.device_task_runner->PostTask(FROM_HERE,
                                          base::BindOnce(&DesktopCaptureDevice::StopAndDeAllocate,
                                                         base::Unretained(producer.device.get())));
  } else {
    VLOG(3) << "Desktop capture producer " << info.id
            << " was never started; deleting without StopAndDeAllocate.";
  }
  VLOG(3) << "Queueing ordered device deletion for desktop capture producer " << info.id << ".";
  DeleteOn(producer.device_task_runner, std::move(producer.device));
  producer.started = false;
}

}  // namespace streamcore
