// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_EXTENSION_SINK_STREAM_SOURCE_H_
#define CAMERA_EXTENSION_EXTENSION_SINK_STREAM_SOURCE_H_

// The source behind the sink stream, through which the application hands
// its program frames to the device. One producer client at a time; a
// consume loop on its own queue asks the platform for that client's next
// sample, one request at a time, hands each sample to the device source and
// asks again (at once while more wait, after 2 ms and then every 4 ms
// otherwise).
//
// Guarantees: a producer that stops answering is found within 1 s (plus
// timer slack) and one that fails three consume requests in a row is
// found at once; either retires the sink, which then refuses every client
// and asks the device source to publish a replacement under the same id. A
// request left pending by an earlier producer is abandoned after 1 s.
// Every start, stop and retirement starts a new generation, so answers and
// retries of an old loop end silently.
// Threading: protocol calls on the platform's thread; the whole consume
// state lives on `consumeQueue` (see the field comments); `client` and
// `retiring` under `clientLock`, which is held for nothing else.
// Ownership: made (shared) by the device source; every deferred task and
// the watchdog hold it weakly and do nothing once it is gone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/timer/deadline_timer.h"
#include "camera_extension/cmio/device.h"
#include "camera_extension/cmio/stream.h"
#include "camera_extension/cmio/stream_source.h"

namespace orvo_vcam {

class ExtensionDeviceSource;

class ExtensionSinkStreamSource : public cmio::StreamSource,
                                  public std::enable_shared_from_this<ExtensionSinkStreamSource> {
 public:
  // The sink's buffer queue: the producer holds this many samples in flight.
  static constexpr uint32_t kSinkBufferQueueSize = 8;

  static std::shared_ptr<ExtensionSinkStreamSource> Create(
      const std::string& localizedName, const std::string& streamID,
      const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
      scoped_refptr<cmio::Device> device,
      scoped_refptr<base::SequencedTaskRunner> consumeQueue);
  ~ExtensionSinkStreamSource() override;

  const scoped_refptr<cmio::Stream>& stream() const { return stream_; }
  cmio::Time frameDuration();
  cmio::StreamFormat streamFormat() const { return streamFormat_; }

  // The platform's client handling, and the device source's.
  void stopConsuming();
  // Under clientLock: clears `client` when it is `client` (the device
  // source's disconnect routing). True when it was.
  bool clearClientIfCurrent(cmio::Client* client);
  // For a republish that restores this sink: clears `retiring` and `client`.
  void restoreAfterFailedReplacement();
  bool isRetiring();

  // cmio::StreamSource:
  std::vector<cmio::StreamFormat> Formats() override;
  cmio::PropertySet AvailableProperties() override;
  cmio::StreamProperties StreamPropertiesFor(const cmio::PropertySet& properties) override;
  base::expected<void, cmio::Error> SetStreamProperties(
      const cmio::StreamProperties& properties) override;
  bool AuthorizedToStartStream(cmio::Client* client) override;
  base::expected<void, cmio::Error> StartStream() override;
  base::expected<void, cmio::Error> StopStream() override;

 private:
  ExtensionSinkStreamSource(const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
                            scoped_refptr<cmio::Device> device,
                            scoped_refptr<base::SequencedTaskRunner> consumeQueue);

  std::shared_ptr<ExtensionDeviceSource> deviceSource();
  void startConsumingOnQueue(scoped_refptr<cmio::Client> client);
  void stopConsumingOnQueue();
  void consumeNextBuffer(scoped_refptr<cmio::Client> client, uint64_t generation);
  void recoverAbandonedRequest(scoped_refptr<cmio::Client> client, uint64_t generation,
                               std::optional<uint64_t> rememberedGeneration,
                               std::optional<uint64_t> rememberedToken);
  void onConsumeCompleted(scoped_refptr<cmio::Client> client, uint64_t generation,
                          uint64_t token, scoped_refptr<cmio::SampleBuffer> sample,
                          uint64_t sequenceNumber, bool hasMoreSamples,
                          std::optional<cmio::Error> error);
  void retireSink(const std::string& reason);
  void armConsumeWatchdog(uint64_t generation, uint64_t token);
  void disarmConsumeWatchdog();
  void consumeWatchdogFired();
  bool onConsumeQueue() const;

  scoped_refptr<cmio::Stream> stream_;
  base::Lock frameDurationLock_;
  cmio::Time frameDuration_;  // Guarded by frameDurationLock_.
  int64_t activeFormatIndex = 0;
  const scoped_refptr<cmio::Device> device_;
  const cmio::StreamFormat streamFormat_;

  // On consumeQueue only.
  bool consuming = false;
  scoped_refptr<cmio::Client> consumingClient;
  std::optional<uint64_t> consumeInFlightGeneration;
  std::optional<uint64_t> consumeInFlightRequestToken;
  uint64_t consumeGeneration = 0;
  uint64_t nextConsumeRequestToken = 0;
  std::unique_ptr<base::DeadlineTimer> consumeWatchdogTimer;
  std::optional<uint64_t> consumeWatchdogGeneration;
  std::optional<uint64_t> consumeWatchdogRequestToken;
  std::optional<base::TimeTicks> consumeWatchdogDeadline;
  int emptyQueueRetryMilliseconds = 2;
  int consecutiveConsumeErrors = 0;

  const scoped_refptr<base::SequencedTaskRunner> consumeQueue;

  base::Lock clientLock;
  scoped_refptr<cmio::Client> client;  // Guarded by clientLock.
  bool retiring = false;               // Guarded by clientLock.
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_EXTENSION_SINK_STREAM_SOURCE_H_
