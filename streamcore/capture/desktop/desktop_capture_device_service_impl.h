// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_IMPL_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_IMPL_H_

// The desktop capture device service of this system (see the interface).
// Devices come from the device creator, by default the X11 capture device;
// each gets a capture device client with 6 buffers feeding a frame receiver
// that publishes into the producer's relay.
//
// Threading: the service's sequence; replies and device notifications are
// bound to its weak pointers and dropped after its end.

#include <memory>
#include <optional>

#include "base/memory/weak_ptr.h"
#include "streamcore/capture/desktop/desktop_capture_device_service.h"
#include "streamcore/capture/desktop/desktop_capture_manager.h"

namespace streamcore {

class VideoCaptureDeviceClient;

class DesktopCaptureDeviceServiceImpl : public DesktopCaptureDeviceService {
 public:
  DesktopCaptureDeviceServiceImpl(ShutdownOracle oracle,
                                  scoped_refptr<base::SequencedTaskRunner> consumer_task_runner);
  ~DesktopCaptureDeviceServiceImpl() override;

  std::unique_ptr<ScopedDesktopCaptureSessionHandle> CreateDeviceAndStartCapturing(
      const DesktopMediaID& media_id,
      const DesktopCaptureOptions& options,
      const VideoCaptureParams& params,
      Callbacks callbacks) override;
  void SetDesktopCaptureDeviceCreatorForTesting(DeviceCreator creator) override;

 private:
  using ProducerInfo = DesktopCaptureManager::ProducerInfo;
  using ConsumerShare = DesktopCaptureManager::ConsumerShare;
  enum class LiveChange { kCursor, kFrameRate, kSDRWhiteLevel };

  ProducerInfo& CreateProducer(const DesktopCaptureKey& key,
                               const DesktopMediaID& media_id,
                               const DesktopCaptureOptions& options,
                               const VideoCaptureParams& params);
  std::unique_ptr<ScopedDesktopCaptureSessionHandle> AddReceiverToExistingDevice(
      ProducerInfo& info,
      Callbacks callbacks);
  void HandleDeviceCreation(DesktopProducerId id, CreateDesktopCaptureDeviceResult result);
  void FinishConfigureAllocateAndStart(DesktopProducerId id,
                                       uint64_t epoch,
                                       std::unique_ptr<VideoCaptureDeviceClient> client);
  void ApplyLiveChange(scoped_refptr<ScopedDesktopCaptureSessionHandle::State> state,
                       LiveChange change,
                       float value);
  void Replay(scoped_refptr<ScopedDesktopCaptureSessionHandle::State> state);
  void UpdateSessionAfterConsumerMove(
      const scoped_refptr<ScopedDesktopCaptureSessionHandle::State>& state,
      std::optional<ConsumerShare> share);
  void OnProducerRemoved(ProducerInfo& info);

  DesktopCaptureManager manager_;
  DeviceCreator device_creator_;
  base::WeakPtrFactory<DesktopCaptureDeviceServiceImpl> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_SERVICE_IMPL_H_
