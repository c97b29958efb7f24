// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_IMPL_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_IMPL_H_

// The capture service over a device factory: creates, starts, restarts and
// tears down devices, one per producer, and builds each device's frame
// pipeline (frame receiver on the producer's relay, device client with a
// pool of 6 buffers) once per start. Devices are only ever reached by tasks
// posted to their own task runner, so a stop is always queued ahead of the
// device's deletion.
//
// Threading: one sequence, the one it was created on.

#include <map>
#include <memory>
#include <string>

#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "streamcore/capture/service_consumer_manager.h"
#include "streamcore/capture/video_capture_device_service.h"
#include "streamcore/capture/video_producer_device.h"

namespace streamcore {

class VideoCaptureDeviceClient;

class VideoCaptureDeviceServiceImpl : public VideoCaptureDeviceService {
 public:
  using ConsumerManager = ServiceConsumerManager<VideoProducerDevice,
                                                 VideoCaptureDeviceDescriptor,
                                                 ProducerId,
                                                 internal::NoOptions,
                                                 VideoCaptureDeviceService::Callbacks>;

  VideoCaptureDeviceServiceImpl(std::unique_ptr<VideoCaptureDeviceFactory> factory,
                                ShutdownOracle oracle,
                                scoped_refptr<base::SequencedTaskRunner> callback_task_runner);
  ~VideoCaptureDeviceServiceImpl() override;

  std::unique_ptr<ScopedVideoCaptureSessionHandle> CreateDeviceAndStartCapturing(
      const VideoCaptureDeviceDescriptor& descriptor,
      const VideoCaptureParams& params,
      Callbacks callbacks,
      const std::string& task_runner_key) override;
  void RestartCaptureDevice(const VideoCaptureDeviceDescriptor& descriptor) override;
  void GetDevicesInfo(DevicesInfoCallback callback) override;
  void GetFormatChains(FormatChainsCallback callback) override;

 private:
  struct PooledTaskRunner {
    scoped_refptr<base::SequencedTaskRunner> task_runner;
    int32_t use_count = 0;
  };

  std::unique_ptr<ScopedVideoCaptureSessionHandle> AddConsumer(ConsumerManager::ProducerInfo& info,
                                                               Callbacks callbacks);
  void CreateDevice(ProducerId id,
                    const VideoCaptureDeviceDescriptor& descriptor,
                    scoped_refptr<base::SequencedTaskRunner> task_runner);
  void HandleDeviceCreation(ProducerId id,
                            scoped_refptr<base::SequencedTaskRunner> task_runner,
                            VideoCaptureErrorOrDevice result);
  void ConfigureAllocateAndStart(ConsumerManager::ProducerInfo& info);
  void FinishConfigureAllocateaAndStart(ProducerId id,
                                        uint64_t epoch,
                                        scoped_refptr<base::SequencedTaskRunner> device_task_runner,
                                        std::unique_ptr<VideoCaptureDeviceClient> client);
  void UpdateSDRWhiteLevel(ProducerId id, float level);
  void ReplayFormatChainToConsumer(ProducerId id, ConsumerId consumer_id);
  void OnProducerRemoved(ConsumerManager::ProducerInfo& info);
  void CleanupDevice(ProducerId id, VideoProducerDevice& producer);
  void ReleaseTaskRunnerFor(const std::string& key);
  void ReapIdleTaskRunners();

  std::unique_ptr<VideoCaptureDeviceFactory> factory_;
  ConsumerManager consumer_manager_;
  std::map<std::string, PooledTaskRunner> task_runners_;
  base::RetainingOneShotTimer reap_timer_;
  base::WeakPtrFactory<VideoCaptureDeviceServiceImpl> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_SERVICE_IMPL_H_
