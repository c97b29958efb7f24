// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_EXTENSION_DEVICE_SOURCE_H_
#define CAMERA_EXTENSION_EXTENSION_DEVICE_SOURCE_H_

// The virtual camera device: its identity and properties, the frame pump
// of the camera stream (a strict timer, a jitter buffer of producer frames,
// black when there is nothing fresh to show), the intake of the sink's
// frames, the camera stream's configuration (changed in place or rebuilt to
// follow the producer) and the republishing of a retired sink.
//
// Guarantees: while a client has the camera stream started, every tick
// sends exactly one fresh pool buffer, stamped with the tick's host time:
// the oldest queued frame (once 3 are queued), else the last one while at
// most 999,999,999 ns old, else black. At most 6 frames wait. Producer
// frames are checked and copied on arrival, never kept.
// Threading: protocol calls on the platform's thread; ticks and in-place
// changes on `_sourceTimerQueue`; rebuilds and republishing on
// `streamConfigurationQueue`; frame intake on the sink's consume queue. All
// shared fields under `_stateLock`, which is released before pixel work,
// sending, stream changes and calls into the stream sources; the one lock
// taken under it is a camera stream source's `propertyLock`.
// Ownership: lives for the whole process (shared, so deferred tasks hold it
// weakly); owns the device, the current stream sources, pool and
// description.
//
//   auto deviceSource = ExtensionDeviceSource::Create(virtualCameraName, queues);
//   provider->AddDevice(deviceSource->device);

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/timer/metronome_timer.h"
#include "camera_extension/cmio/device.h"
#include "camera_extension/cmio/device_source.h"
#include "camera_extension/cmio/pixel_buffer_pool.h"
#include "camera_extension/cmio/sample_buffer.h"
#include "camera_extension/extension_identity.h"
#include "camera_extension/stream_configuration.h"

namespace orvo_vcam {

class ExtensionStreamSource;
class ExtensionSinkStreamSource;

class ExtensionDeviceSource : public cmio::DeviceSource,
                              public std::enable_shared_from_this<ExtensionDeviceSource> {
 public:
  // The serial queues the device works on. In the process each is a thread
  // of its own; a test may give one sequence for all.
  struct Queues {
    scoped_refptr<base::SequencedTaskRunner> sourceTimerQueue;
    scoped_refptr<base::SequencedTaskRunner> streamConfigurationQueue;
    scoped_refptr<base::SequencedTaskRunner> sinkConsumeQueue;
  };

  // A queued producer frame: the device's own copy and when it arrived.
  struct OrvoFrame {
    scoped_refptr<cmio::SampleBuffer> sampleBuffer;
    uint64_t receivedAtHostTime = 0;
  };

  // Jitter buffer and playout.
  static constexpr size_t kJitterBufferCapacity = 6;
  static constexpr size_t kPlayoutPreroll = 3;
  static constexpr uint64_t kStaleFrameNanoseconds = 999'999'999;
  // At most this many pool buffers may be out at once.
  static constexpr size_t kPoolAllocationThreshold = 32;

  // Makes the device and applies the default configuration with a sink
  // (stops the process when that fails: nothing could ever be published).
  static std::shared_ptr<ExtensionDeviceSource> Create(const std::string& localizedName,
                                                       Queues queues);
  // As Create, with `device` made by the caller (a test's device that can
  // refuse stream changes); the result when the first configuration fails.
  static base::expected<std::shared_ptr<ExtensionDeviceSource>, cmio::Error> CreateWithDevice(
      Queues queues,
      base::OnceCallback<scoped_refptr<cmio::Device>(std::weak_ptr<cmio::DeviceSource>)>
          makeDevice);
  ~ExtensionDeviceSource() override;

  const scoped_refptr<cmio::Device>& device() const { return device_; }

  // cmio::DeviceSource:
  cmio::PropertySet AvailableProperties() override;
  cmio::DeviceProperties DevicePropertiesFor(const cmio::PropertySet& properties) override;
  base::expected<void, cmio::Error> SetDeviceProperties(
      const cmio::DeviceProperties& properties) override;

  // Disconnect routing: a client that goes away stops the sink it feeds.
  void clientDisconnected(cmio::Client* client);

  // Frame pump.
  base::expected<void, cmio::Error> startStreamingSource(
      std::shared_ptr<ExtensionStreamSource> streamSource);
  void stopStreaming(std::shared_ptr<ExtensionStreamSource> streamSource);
  void emitSourceFrame(std::shared_ptr<ExtensionStreamSource> streamSource);
  std::optional<OrvoFrame> bufferedOrvoFrame(uint64_t nowNanoseconds);
  void sendLatestFrame(const OrvoFrame& frame, ExtensionStreamSource* streamSource,
                       cmio::Time now, scoped_refptr<cmio::PixelBufferPool> pool,
                       scoped_refptr<cmio::FormatDescription> description);
  static bool copyPixelBuffer(const gfx::SharedPixelBuffer& source,
                              gfx::SharedPixelBuffer& destination);
  scoped_refptr<cmio::SampleBuffer> isolateIncomingSampleBuffer(
      const cmio::SampleBuffer& sample, cmio::PixelBufferPool* pool,
      scoped_refptr<cmio::FormatDescription> description);
  void consumeSinkFrame(scoped_refptr<cmio::SampleBuffer> sample);
  void producerStopped();

  // Configuration and republishing.
  static base::expected<scoped_refptr<cmio::PixelBufferPool>, cmio::Error> makeBufferPool(
      const StreamConfiguration& configuration);
  base::expected<void, cmio::Error> configureStream(const StreamConfiguration& configuration,
                                                    bool replaceSink);
  void requestSourceReconfiguration(const StreamConfiguration& configuration);
  void applyLiveSourceReconfiguration(const StreamConfiguration& configuration);
  void applyPendingSourceReconfiguration(const StreamConfiguration& configuration);
  void republishSinkStream(std::shared_ptr<ExtensionSinkStreamSource> oldSink);
  void scheduleSinkRepublishRetry(std::weak_ptr<ExtensionSinkStreamSource> oldSink,
                                  bool removed, int attempt, const cmio::Error& error);
  // The pause before republish attempt `attempt` (1 for the first retry).
  static base::TimeDelta republishRetryDelay(int attempt);

  // Snapshots for observers of the device (the service's description).
  std::shared_ptr<ExtensionStreamSource> streamSource();
  std::shared_ptr<ExtensionSinkStreamSource> sinkStreamSource();
  std::optional<StreamConfiguration> configuredConfiguration();

 private:
  explicit ExtensionDeviceSource(Queues queues);

  void republishAttempt(std::weak_ptr<ExtensionSinkStreamSource> oldSink, bool removed,
                        int attempt);
  void runLiveReconfiguration(const StreamConfiguration& configuration);
  void runPendingReconfiguration(const StreamConfiguration& configuration);
  // On _sourceTimerQueue.
  void startSourceTimer(uint64_t timerGeneration,
                        std::shared_ptr<ExtensionStreamSource> streamSource);
  void stopSourceTimer(uint64_t timerGeneration);
  void restartSourceTimerLocked(std::shared_ptr<ExtensionStreamSource> streamSource,
                                cmio::Time frameDuration);
  // Under _stateLock: cancels the frame timer (its queue stops it).
  void cancelSourceTimerLocked();
  void sendSample(ExtensionStreamSource* streamSource, scoped_refptr<cmio::SampleBuffer> sample,
                  cmio::Time now);

  std::shared_ptr<ExtensionStreamSource> _streamSource;  // Guarded by _stateLock.
  scoped_refptr<cmio::Device> device_;
  base::Lock _stateLock;
  uint32_t _streamingSourceCounter = 0;
  std::deque<OrvoFrame> pendingOrvoFrames;
  std::optional<OrvoFrame> lastOutputOrvoFrame;
  bool orvoPlayoutStarted = false;
  // `_sourceTimer`: present while `sourceTimerPresent`; the MetronomeTimer
  // itself lives on _sourceTimerQueue and follows `sourceTimerGeneration`.
  bool sourceTimerPresent = false;
  uint64_t sourceTimerGeneration = 0;
  std::unique_ptr<base::MetronomeTimer> _sourceTimer;  // On _sourceTimerQueue only.
  const scoped_refptr<base::SequencedTaskRunner> _sourceTimerQueue;
  scoped_refptr<cmio::FormatDescription> _videoDescription;
  scoped_refptr<cmio::PixelBufferPool> _bufferPool;
  std::shared_ptr<ExtensionSinkStreamSource> _sinkStreamSource;
  const scoped_refptr<base::SequencedTaskRunner> streamConfigurationQueue;
  const scoped_refptr<base::SequencedTaskRunner> sinkConsumeQueue;
  std::optional<StreamConfiguration> configuredStreamConfiguration;
  std::optional<StreamConfiguration> pendingStreamConfiguration;
  std::optional<StreamConfiguration> lastSinkStreamConfiguration;
  bool _sourceReconfigurationInProgress = false;
  bool sourceFormatDiscontinuityPending = false;
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_EXTENSION_DEVICE_SOURCE_H_
