// Copyright Orvo Studio authors.
#include "streamcore/capture/video_capture_device_service_impl.h"

#include <cmath>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/capture/capture_producer_support.h"
#include "streamcore/capture/video/video_capture_device_client.h"
#include "streamcore/capture/video/video_capture_device_factory_for_switches.h"
#include "streamcore/capture/video/video_frame_receiver_impl.h"

namespace streamcore {

namespace {

constexpr char kTraceCategory[] = "disabled-by-default-video_and_image_capture";
constexpr base::TimeDelta kIdleTaskRunnerLifetime = base::Seconds(10);

// Devices get no threads of their own: each lives on the sequence that asks
// for it, which for the service is its own.
bool CaptureDevicesUseDedicatedThreads() {
  return false;
}

scoped_refptr<base::SequencedTaskRunner> GetCaptureDeviceTaskRunner() {
  return base::SequencedTaskRunner::GetCurrentDefault();
}

// Whether a running device started with `running` serves a request for
// `requested`. The SDR white level and power-line frequency may differ.
bool ParamsMatch(const VideoCaptureParams& running, const VideoCaptureParams& requested) {
  const VideoCaptureFormat& a = running.requested_format;
  const VideoCaptureFormat& b = requested.requested_format;
  return a.frame_size == b.frame_size && a.frame_rate == b.frame_rate &&
         a.pixel_format == b.pixel_format && running.color_space == requested.color_space &&
         running.buffer_type == requested.buffer_type &&
         running.resolution_change_policy == requested.resolution_change_policy;
}

FormatChainStep BaselineStep(const VideoCaptureParams& params) {
  FormatChainStep step = RequestedFormatStep(params);
  if (params.color_space.IsValid())
    step.reasons.push_back(FormatChainReason::kUserColorSpaceOverride);
  if (params.requested_format.pixel_format != media::PIXEL_FORMAT_UNKNOWN)
    step.reasons.push_back(FormatChainReason::kUserPixelFormatOverride);
  return step;
}

}  // namespace

// static
std::unique_ptr<VideoCaptureDeviceService> VideoCaptureDeviceService::CreateForTesting(
    std::unique_ptr<VideoCaptureDeviceFactory> factory,
    ShutdownOracle oracle,
    scoped_refptr<base::SequencedTaskRunner> callback_task_runner) {
  return std::make_unique<VideoCaptureDeviceServiceImpl>(std::move(factory), std::move(oracle),
                                                         std::move(callback_task_runner));
}

// static
std::unique_ptr<VideoCaptureDeviceService> VideoCaptureDeviceService::CreateForCommandLine(
    const base::CommandLine& command_line,
    ShutdownOracle oracle,
    scoped_refptr<base::SequencedTaskRunner> callback_task_runner) {
  std::unique_ptr<VideoCaptureDeviceFactory> factory =
      CreateVideoCaptureDeviceFactoryForSwitches(command_line);
  if (!factory)
    return nullptr;
  return std::make_unique<VideoCaptureDeviceServiceImpl>(std::move(factory), std::move(oracle),
                                                         std::move(callback_task_runner));
}

VideoCaptureDeviceServiceImpl::VideoCaptureDeviceServiceImpl(
    std::unique_ptr<VideoCaptureDeviceFactory> factory,
    ShutdownOracle oracle,
    scoped_refptr<base::SequencedTaskRunner> callback_task_runner)
    : factory_(std::move(factory)),
      consumer_manager_(std::move(oracle),
                        base::BindRepeating(&VideoCaptureDeviceServiceImpl::OnProducerRemoved,
                                            base::Unretained(this)),
                        std::move(callback_task_runner)) {
  CHECK(factory_);
}

VideoCaptureDeviceServiceImpl::~VideoCaptureDeviceServiceImpl() {
  LOG(INFO) << "Shutting down video capture device service and invalidating callbacks.";
  weak_factory_.InvalidateWeakPtrs();
  consumer_manager_.RemoveAllProducers();
  LOG(INFO) << "Video capture device service teardown queued.";
}

std::unique_ptr<ScopedVideoCaptureSessionHandle>
VideoCaptureDeviceServiceImpl::CreateDeviceAndStartCapturing(
    const VideoCaptureDeviceDescriptor& descriptor,
    const VideoCaptureParams& params,
    Callbacks callbacks,
    const std::string& task_runner_key) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::CreateDeviceAndStartCapturing");
  if (ConsumerManager::ProducerInfo* running = consumer_manager_.FindInfo(descriptor)) {
    if (ParamsMatch(running->device.params, params))
      return AddConsumer(*running, std::move(callbacks));
    // The consumers of the replaced device would otherwise wait on a relay
    // that never receives another frame: tell them it stopped.
    consumer_manager_.NotifyStatusToConsumers(*running, CaptureDeviceStatus::kStopped,
                                              std::nullopt);
    consumer_manager_.RemoveProducer(running->id);
  }

  VLOG(3) << "Creating initial device: " << descriptor.display_name();
  std::string key = task_runner_key;
  if (key.empty())
    key = descriptor.device_id;

  scoped_refptr<base::SequencedTaskRunner> task_runner;
  if (CaptureDevicesUseDedicatedThreads()) {
    PooledTaskRunner& pooled = task_runners_[key];
    if (!pooled.task_runner)
      pooled.task_runner = GetCaptureDeviceTaskRunner();
    ++pooled.use_count;
    task_runner = pooled.task_runner;
  } else {
    task_runner = GetCaptureDeviceTaskRunner();
  }

  VideoProducerDevice producer;
  producer.descriptor = descriptor;
  producer.params = params;
  producer.task_runner = task_runner;
  producer.task_runner_key = key;
  ConsumerManager::ProducerInfo& info =
      consumer_manager_.AddProducer(descriptor, std::move(producer));
  consumer_manager_.SetFormatChainBaseline(info, BaselineStep(params));
  const ProducerId id = info.id;
  std::unique_ptr<ScopedVideoCaptureSessionHandle> handle = AddConsumer(info, std::move(callbacks));
  // The factory answers in a later task, so `info` is still the record here.
  CreateDevice(id, descriptor, task_runner);
  return handle;
}

std::unique_ptr<ScopedVideoCaptureSessionHandle> VideoCaptureDeviceServiceImpl::AddConsumer(
    ConsumerManager::ProducerInfo& info,
    Callbacks callbacks) {
  ConsumerManager::ConsumerShare share = consumer_manager_.AddConsumer(info, std::move(callbacks));
  const auto weak = weak_factory_.GetWeakPtr();
  return std::make_unique<ScopedVideoCaptureSessionHandle>(
      share.producer_id, std::move(share.release_closure), std::move(share.promise_relay),
      base::BindPostTaskToCurrentDefault(base::BindRepeating(
          &VideoCaptureDeviceServiceImpl::UpdateSDRWhiteLevel, weak, share.producer_id)),
      base::BindPostTaskToCurrentDefault(
          base::BindRepeating(&VideoCaptureDeviceServiceImpl::ReplayFormatChainToConsumer, weak,
                              share.producer_id, share.consumer_id)),
      std::move(share.visible_rect));
}

void VideoCaptureDeviceServiceImpl::CreateDevice(
    ProducerId id,
    const VideoCaptureDeviceDescriptor& descriptor,
    scoped_refptr<base::SequencedTaskRunner> task_runner) {
  factory_->CreateDevice(descriptor, task_runner,
                         base::BindOnce(&VideoCaptureDeviceServiceImpl::HandleDeviceCreation,
                                        weak_factory_.GetWeakPtr(), id, task_runner));
}

void VideoCaptureDeviceServiceImpl::HandleDeviceCreation(
    ProducerId id,
    scoped_refptr<base::SequencedTaskRunner> task_runner,
    VideoCaptureErrorOrDevice result) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::HandleDeviceCreation");
  if (!result.ok()) {
    // Our factories answer a device or a reason, never neither.
    CHECK(result.error() != VideoCaptureError::kNone)
        << "producer->device.device: VideoCaptureErrorOrDevice wasn't an error but was invalid "
           "device.";
    LOG(ERROR) << "An error occurred when creating the capture device: "
               << static_cast<int>(result.error());
    consumer_manager_.NotifyChangeStatusByProducerID(id, CaptureDeviceStatus::kError,
                                                     result.error());
    return;
  }
  std::unique_ptr<VideoCaptureDevice> device = result.ReleaseDevice();
  ConsumerManager::ProducerInfo* info = consumer_manager_.FindInfoById(id);
  if (!info) {
    DeleteOn(task_runner, std::move(device));
    return;
  }
  if (info->device.device)
    CleanupDevice(id, info->device);
  info->device.device = std::move(device);
  info->device.task_runner = task_runner;
  ConfigureAllocateAndStart(*info);
}

void VideoCaptureDeviceServiceImpl::ConfigureAllocateAndStart(ConsumerManager::ProducerInfo& info) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::ConfigureAllocateAndStart");
  const uint64_t epoch = ++info.device_epoch;
  VideoFrameReceiverImpl::Callbacks callbacks{
      consumer_manager_.MakeFormatChainCallback(info.id, epoch),
      consumer_manager_.MakeStatusChangedCallback(info.id, epoch),
      consumer_manager_.MakeVisibleRectCallback(info.id, epoch),
      consumer_manager_.MakeMetricsCallback(info.id, epoch)};
  const scoped_refptr<base::SequencedTaskRunner>& task_runner = info.device.task_runner;
  task_runner->PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(&MakeVideoFrameReceiver, task_runner, info.promise_relay,
                     std::move(callbacks)),
      base::BindOnce(&VideoCaptureDeviceServiceImpl::FinishConfigureAllocateaAndStart,
                     weak_factory_.GetWeakPtr(), info.id, epoch, task_runner));
}

void VideoCaptureDeviceServiceImpl::FinishConfigureAllocateaAndStart(
    ProducerId id,
    uint64_t epoch,
    scoped_refptr<base::SequencedTaskRunner> device_task_runner,
    std::unique_ptr<VideoCaptureDeviceClient> client) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::FinishConfigureAllocateaAndStart");
  ConsumerManager::ProducerInfo* info = consumer_manager_.FindInfoById(id);
  if (!info || info->device_epoch != epoch || !info->device.device) {
    // The device went or was replaced while its pipeline was being built.
    DeleteOn(device_task_runner, std::move(client));
    return;
  }
  VideoProducerDevice& producer = info->device;
  producer.started = true;
  producer.task_runner->PostTask(
      FROM_HERE,
      base::BindOnce(
          [](VideoCaptureDevice* device, VideoCaptureParams params,
             std::unique_ptr<VideoCaptureDeviceClient> client) {
            device->AllocateAndStart(params, std::move(client));
          },
          // The device's deletion is posted to the same sequence after this
          // task, so it is alive when this runs.
          base::Unretained(producer.device.get()), producer.params, std::move(client)));
}

void VideoCaptureDeviceServiceImpl::RestartCaptureDevice(
    const VideoCaptureDeviceDescriptor& descriptor) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::RestartCaptureDevice");
  ConsumerManager::ProducerInfo* info = consumer_manager_.FindInfo(descriptor);
  if (!info || !info->device.device)
    return;
  ++info->device_epoch;
  consumer_manager_.ResetFormatChain(*info, BaselineStep(info->device.params));
  CleanupDevice(info->id, info->device);
  CreateDevice(info->id, descriptor, info->device.task_runner);
}

void VideoCaptureDeviceServiceImpl::GetDevicesInfo(DevicesInfoCallback callback) {
  TRACE_EVENT0(kTraceCategory, "VideoCaptureDeviceServiceImpl::GetDevicesInfo");
  factory_->GetDevicesInfo(std::move(callback));
}

void VideoCaptureDeviceServiceImpl::GetFormatChains(FormatChainsCallback callback) {
  CHECK(callback);
  std::vector<DeviceFormatChain> chains;
  for (const auto& info : consumer_manager_.producers())
    chains.push_back(DeviceFormatChain{info->source, info->format_chain});
  std::move(callback).Run(std::move(chains));
}

void VideoCaptureDeviceServiceImpl::UpdateSDRWhiteLevel(ProducerId id, float level) {
  ConsumerManager::ProducerInfo* info = consumer_manager_.FindInfoById(id);
  if (!info || !info->device.device)
    return;
  info->device.task_runner->PostTask(
      FROM_HERE, base::BindOnce(&VideoCaptureDevice::UpdateSDRWhiteLevel,
                                base::Unretained(info->device.device.get()), level));
}

void VideoCaptureDeviceServiceImpl::ReplayFormatChainToConsumer(ProducerId id,
                                                                ConsumerId consumer_id) {
  consumer_manager_.ReplayFormatChainToConsumer(id, consumer_id);
}

void VideoCaptureDeviceServiceImpl::OnProducerRemoved(ConsumerManager::ProducerInfo& info) {
  CleanupDevice(info.id, info.device);
  ReleaseTaskRunnerFor(info.device.task_runner_key);
}

void VideoCaptureDeviceServiceImpl::CleanupDevice(ProducerId id, VideoProducerDevice& producer) {
  if (!producer.device) {
    VLOG(3) << "Video capture producer " << id << " has no bound device to tear down.";
    return;
  }
  if (producer.started) {
    VLOG(3) << "Queueing StopAndDeAllocate for video capture producer " << id << ".";
    producer.task_runner->PostTask(FROM_HERE,
                                   base::BindOnce(&VideoCaptureDevice::StopAndDeAllocate,
                                                  base::Unretained(producer.device.get())));
  } else {
    VLOG(3) << "Video capture producer " << id
            << " was never started; deleting without StopAndDeAllocate.";
  }
  VLOG(3) << "Queueing ordered device deletion for video capture producer " << id << ".";
  DeleteOn(producer.task_runner, std::move(producer.device));
  producer.started = false;
}

void VideoCaptureDeviceServiceImpl::ReleaseTaskRunnerFor(const std::string& key) {
  auto iter = task_runners_.find(key);
  if (iter == task_runners_.end())
    return;
  CHECK(iter->second.use_count > 0) << "iter->second.use_count > 0";
  if (--iter->second.use_count == 0)
    reap_timer_.Start(FROM_HERE, kIdleTaskRunnerLifetime, this,
                      &VideoCaptureDeviceServiceImpl::ReapIdleTaskRunners);
}

void VideoCaptureDeviceServiceImpl::ReapIdleTaskRunners() {
  std::erase_if(task_runners_, [](const auto& entry) { return entry.second.use_count == 0; });
}

}  // namespace streamcore
