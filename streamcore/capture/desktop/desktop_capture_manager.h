// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_MANAGER_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_MANAGER_H_

// The producer and consumer bookkeeping of the desktop capture service: the
// shared manager plus what only desktop producers report (top-left corner,
// scale factor) and the replay of a producer's recorded state to one
// consumer.
//
// Threading: the service's sequence.

#include "streamcore/capture/desktop/desktop_capture_device_service.h"
#include "streamcore/capture/desktop/desktop_capture_key.h"
#include "streamcore/capture/desktop/desktop_producer_device.h"
#include "streamcore/capture/service_consumer_manager.h"

namespace streamcore {

class DesktopCaptureManager
    : public ServiceConsumerManager<DesktopProducerDevice,
                                    DesktopCaptureKey,
                                    DesktopProducerId,
                                    DesktopCaptureOptions,
                                    DesktopCaptureDeviceService::Callbacks> {
 public:
  using ServiceConsumerManager::ServiceConsumerManager;

  // Posts, in this order and each only when recorded and wanted: status,
  // visible rectangle, top-left, scale factor, format chain.
  void ReplayCurrentStateToConsumer(ProducerInfo* info, ConsumerId consumer_id);
  void NotifyTopLeftChanged(DesktopProducerId id, webrtc::DesktopVector top_left);
  void NotifyScaleFactorChanged(DesktopProducerId id, float scale_factor);
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_MANAGER_H_
