// Copyright Orvo Studio authors.
#include "camera_extension/extension_sink_stream_source.h"

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/time/time.h"
#include "camera_extension/extension_device_source.h"
#include "camera_extension/host_clock.h"
#include "camera_extension/run_synchronously.h"

namespace orvo_vcam {

namespace {

// A request that has not completed after this long belongs to a producer
// that went away without stopping the stream.
constexpr base::TimeDelta kConsumeWatchdogTimeout = base::Seconds(1);
// Same for a request left by the previous producer.
constexpr base::TimeDelta kAbandonedRequestTimeout = base::Seconds(1);
constexpr int kConsumeErrorsBeforeRetirement = 3;
constexpr int kFirstEmptyQueueRetryMilliseconds = 2;
constexpr int kLaterEmptyQueueRetryMilliseconds = 4;

bool IsWithinSinkDurationRange(const cmio::Time& duration) {
  // From 1/240 s to 1 s inclusive.
  return duration.IsNumeric() &&
         cmio::Time::Compare(duration, cmio::Time::Make(1, 240)) >= 0 &&
         cmio::Time::Compare(duration, cmio::Time::Make(1, 1)) <= 0;
}

}  // namespace

std::shared_ptr<ExtensionSinkStreamSource> ExtensionSinkStreamSource::Create(
    const std::string& localizedName, const std::string& streamID,
    const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
    scoped_refptr<cmio::Device> device, scoped_refptr<base::SequencedTaskRunner> consumeQueue) {
  std::shared_ptr<ExtensionSinkStreamSource> sink(new ExtensionSinkStreamSource(
      streamFormat, frameDuration, std::move(device), std::move(consumeQueue)));
  sink->stream_ = base::MakeRefCounted<cmio::Stream>(
      localizedName, streamID, cmio::StreamDirection::kSink, cmio::ClockType::kHostTime,
      sink->weak_from_this());
  return sink;
}

ExtensionSinkStreamSource::ExtensionSinkStreamSource(
    const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
    scoped_refptr<cmio::Device> device, scoped_refptr<base::SequencedTaskRunner> consumeQueue)
    : frameDuration_(frameDuration), device_(std::move(device)), streamFormat_(streamFormat),
      consumeQueue(std::move(consumeQueue)) {}

ExtensionSinkStreamSource::~ExtensionSinkStreamSource() {
  // The watchdog belongs to the consume queue's sequence.
  if (consumeWatchdogTimer) {
    if (onConsumeQueue())
      consumeWatchdogTimer.reset();
    else
      consumeQueue->DeleteSoon(FROM_HERE, std::move(consumeWatchdogTimer));
  }
}

std::shared_ptr<ExtensionDeviceSource> ExtensionSinkStreamSource::deviceSource() {
  return std::dynamic_pointer_cast<ExtensionDeviceSource>(device_->source());
}

bool ExtensionSinkStreamSource::onConsumeQueue() const {
  return consumeQueue->RunsTasksInCurrentSequence();
}

cmio::Time ExtensionSinkStreamSource::frameDuration() {
  base::AutoLock hold(frameDurationLock_);
  return frameDuration_;
}

std::vector<cmio::StreamFormat> ExtensionSinkStreamSource::Formats() {
  return {streamFormat_};
}

cmio::PropertySet ExtensionSinkStreamSource::AvailableProperties() {
  return {cmio::Property::kStreamActiveFormatIndex, cmio::Property::kStreamFrameDuration,
          cmio::Property::kStreamSinkBufferQueueSize,
          cmio::Property::kStreamSinkBuffersRequiredForStartup,
          cmio::Property::kStreamSinkEndOfData};
}

cmio::StreamProperties ExtensionSinkStreamSource::StreamPropertiesFor(
    const cmio::PropertySet& properties) {
  cmio::StreamProperties answer;
  if (properties.contains(cmio::Property::kStreamActiveFormatIndex)) {
    base::AutoLock hold(frameDurationLock_);
    answer.active_format_index = activeFormatIndex;
  }
  if (properties.contains(cmio::Property::kStreamFrameDuration))
    answer.frame_duration = frameDuration();
  if (properties.contains(cmio::Property::kStreamSinkBufferQueueSize))
    answer.sink_buffer_queue_size = kSinkBufferQueueSize;
  if (properties.contains(cmio::Property::kStreamSinkBuffersRequiredForStartup))
    answer.sink_buffers_required_for_startup = 1;
  if (properties.contains(cmio::Property::kStreamSinkEndOfData))
    answer.sink_end_of_data = false;
  return answer;
}

base::expected<void, cmio::Error> ExtensionSinkStreamSource::SetStreamProperties(
    const cmio::StreamProperties& properties) {
  if (properties.active_format_index) {
    if (*properties.active_format_index != 0)
      return base::unexpected(cmio::Error::FromStatus(cmio::kStatusNope));
    base::AutoLock hold(frameDurationLock_);
    activeFormatIndex = 0;
  }
  if (!properties.frame_duration)
    return base::ok();
  if (!IsWithinSinkDurationRange(*properties.frame_duration))
    return base::unexpected(cmio::Error::FromStatus(cmio::kStatusNope));
  {
    base::AutoLock hold(frameDurationLock_);
    frameDuration_ = *properties.frame_duration;
  }
  cmio::StreamProperties changed;
  changed.frame_duration = *properties.frame_duration;
  stream_->NotifyPropertiesChanged(changed);
  return base::ok();
}

bool ExtensionSinkStreamSource::AuthorizedToStartStream(cmio::Client* asking) {
  base::AutoLock hold(clientLock);
  if (retiring)
    return false;
  if (!client) {
    client = asking;
    return true;
  }
  return client.get() == asking;
}

base::expected<void, cmio::Error> ExtensionSinkStreamSource::StartStream() {
  scoped_refptr<cmio::Client> authorised;
  {
    base::AutoLock hold(clientLock);
    authorised = client;
  }
  if (!authorised)
    return base::unexpected(cmio::Error::FromStatus(cmio::kStatusStop));
  consumeQueue->PostTask(FROM_HERE,
                         base::BindOnce(
                             [](std::weak_ptr<ExtensionSinkStreamSource> weak,
                                scoped_refptr<cmio::Client> client) {
                               if (auto sink = weak.lock())
                                 sink->startConsumingOnQueue(std::move(client));
                             },
                             weak_from_this(), std::move(authorised)));
  return base::ok();
}

void ExtensionSinkStreamSource::startConsumingOnQueue(scoped_refptr<cmio::Client> starting) {
  if (consuming)
    return;
  ++consumeGeneration;
  consuming = true;
  consumingClient = starting;
  consumeNextBuffer(std::move(starting), consumeGeneration);
}

base::expected<void, cmio::Error> ExtensionSinkStreamSource::StopStream() {
  {
    base::AutoLock hold(clientLock);
    client = nullptr;
  }
  stopConsuming();
  return base::ok();
}

bool ExtensionSinkStreamSource::clearClientIfCurrent(cmio::Client* leaving) {
  base::AutoLock hold(clientLock);
  if (!client || client.get() != leaving)
    return false;
  client = nullptr;
  return true;
}

void ExtensionSinkStreamSource::restoreAfterFailedReplacement() {
  base::AutoLock hold(clientLock);
  retiring = false;
  client = nullptr;
}

bool ExtensionSinkStreamSource::isRetiring() {
  base::AutoLock hold(clientLock);
  return retiring;
}

void ExtensionSinkStreamSource::stopConsuming() {
  if (onConsumeQueue()) {
    stopConsumingOnQueue();
  } else {
    RunSynchronouslyOn(consumeQueue.get(),
                       base::BindOnce(&ExtensionSinkStreamSource::stopConsumingOnQueue,
                                      base::Unretained(this)));
  }
  if (auto device = deviceSource())
    device->producerStopped();
}

void ExtensionSinkStreamSource::stopConsumingOnQueue() {
  consuming = false;
  consumingClient = nullptr;
  ++consumeGeneration;
  consecutiveConsumeErrors = 0;
  emptyQueueRetryMilliseconds = kFirstEmptyQueueRetryMilliseconds;
  disarmConsumeWatchdog();
  // A request in flight stays recorded: its completion, or the recovery of
  // the next loop, clears it.
}

void ExtensionSinkStreamSource::consumeNextBuffer(scoped_refptr<cmio::Client> from,
                                                  uint64_t generation) {
  if (!consuming || generation != consumeGeneration)
    return;
  if (!consumeInFlightGeneration) {
    const uint64_t token = ++nextConsumeRequestToken;
    consumeInFlightGeneration = generation;
    consumeInFlightRequestToken = token;
    armConsumeWatchdog(generation, token);
    std::weak_ptr<ExtensionSinkStreamSource> weak = weak_from_this();
    scoped_refptr<base::SequencedTaskRunner> queue = consumeQueue;
    stream_->ConsumeSampleBufferFromClient(
        from, base::BindOnce(
                  [](std::weak_ptr<ExtensionSinkStreamSource> weak,
                     scoped_refptr<base::SequencedTaskRunner> queue,
                     scoped_refptr<cmio::Client> from, uint64_t generation, uint64_t token,
                     scoped_refptr<cmio::SampleBuffer> sample, uint64_t sequenceNumber,
                     uint32_t, bool hasMoreSamples, std::optional<cmio::Error> error) {
                    queue->PostTask(
                        FROM_HERE,
                        base::BindOnce(
                            [](std::weak_ptr<ExtensionSinkStreamSource> weak,
                               scoped_refptr<cmio::Client> from, uint64_t generation,
                               uint64_t token, scoped_refptr<cmio::SampleBuffer> sample,
                               uint64_t sequenceNumber, bool hasMoreSamples,
                               std::optional<cmio::Error> error) {
                              if (auto sink = weak.lock()) {
                                sink->onConsumeCompleted(std::move(from), generation, token,
                                                         std::move(sample), sequenceNumber,
                                                         hasMoreSamples, std::move(error));
                              }
                            },
                            std::move(weak), std::move(from), generation, token,
                            std::move(sample), sequenceNumber, hasMoreSamples,
                            std::move(error)));
                  },
                  weak, queue, from, generation, token));
    return;
  }
  if (*consumeInFlightGeneration == generation)
    return;  // Its completion continues the loop.
  // A request of an earlier producer is still out; give it a second to
  // answer before this loop goes on without it.
  consumeQueue->PostDelayedTask(
      FROM_HERE,
      base::BindOnce(
          [](std::weak_ptr<ExtensionSinkStreamSource> weak, scoped_refptr<cmio::Client> from,
             uint64_t generation, std::optional<uint64_t> rememberedGeneration,
             std::optional<uint64_t> rememberedToken) {
            if (auto sink = weak.lock()) {
              sink->recoverAbandonedRequest(std::move(from), generation, rememberedGeneration,
                                            rememberedToken);
            }
          },
          weak_from_this(), std::move(from), generation, consumeInFlightGeneration,
          consumeInFlightRequestToken),
      kAbandonedRequestTimeout);
}

void ExtensionSinkStreamSource::recoverAbandonedRequest(
    scoped_refptr<cmio::Client> from, uint64_t generation,
    std::optional<uint64_t> rememberedGeneration, std::optional<uint64_t> rememberedToken) {
  if (!consuming || generation != consumeGeneration ||
      consumeInFlightGeneration != rememberedGeneration ||
      consumeInFlightRequestToken != rememberedToken) {
    return;
  }
  LOG(ERROR) << "Recovering a virtual camera sink consume left pending by the previous producer";
  consumeInFlightGeneration.reset();
  consumeInFlightRequestToken.reset();
  consumeNextBuffer(std::move(from), generation);
}

void ExtensionSinkStreamSource::onConsumeCompleted(scoped_refptr<cmio::Client> from,
                                                   uint64_t generation, uint64_t token,
                                                   scoped_refptr<cmio::SampleBuffer> sample,
                                                   uint64_t sequenceNumber, bool hasMoreSamples,
                                                   std::optional<cmio::Error> error) {
  if (consumeInFlightGeneration != generation || consumeInFlightRequestToken != token)
    return;
  consumeInFlightGeneration.reset();
  consumeInFlightRequestToken.reset();
  disarmConsumeWatchdog();
  if (!consuming)
    return;
  if (generation != consumeGeneration) {
    if (consumingClient)
      consumeNextBuffer(consumingClient, consumeGeneration);
    return;
  }
  if (error) {
    ++consecutiveConsumeErrors;
    if (consecutiveConsumeErrors == 1) {
      LOG(ERROR) << "Unable to consume a virtual camera sink frame: "
                 << error->localized_description();
    }
    if (consecutiveConsumeErrors >= kConsumeErrorsBeforeRetirement) {
      retireSink("the producer returned three consecutive consume errors");
      return;
    }
  }
  if (sample) {
    consecutiveConsumeErrors = 0;
    emptyQueueRetryMilliseconds = kFirstEmptyQueueRetryMilliseconds;
    if (auto device = deviceSource())
      device->consumeSinkFrame(sample);
    stream_->NotifyScheduledOutputChanged(sequenceNumber, HostTimeNanoseconds());
  }
  if (hasMoreSamples) {
    consumeNextBuffer(std::move(from), generation);
    return;
  }
  const int pause = emptyQueueRetryMilliseconds;
  emptyQueueRetryMilliseconds = std::min(pause * 2, kLaterEmptyQueueRetryMilliseconds);
  consumeQueue->PostDelayedTask(
      FROM_HERE,
      base::BindOnce(
          [](std::weak_ptr<ExtensionSinkStreamSource> weak, scoped_refptr<cmio::Client> from,
             uint64_t generation) {
            if (auto sink = weak.lock())
              sink->consumeNextBuffer(std::move(from), generation);
          },
          weak_from_this(), std::move(from), generation),
      base::Milliseconds(pause));
}

void ExtensionSinkStreamSource::retireSink(const std::string& reason) {
  LOG(ERROR) << "Retiring the virtual camera sink: " << reason;
  {
    base::AutoLock hold(clientLock);
    client = nullptr;
    retiring = true;
  }
  consuming = false;
  consumingClient = nullptr;
  consumeInFlightGeneration.reset();
  consumeInFlightRequestToken.reset();
  disarmConsumeWatchdog();
  ++consumeGeneration;
  if (auto device = deviceSource()) {
    device->producerStopped();
    device->republishSinkStream(shared_from_this());
  }
}

void ExtensionSinkStreamSource::armConsumeWatchdog(uint64_t generation, uint64_t token) {
  if (!consumeWatchdogTimer) {
    consumeWatchdogTimer = std::make_unique<base::DeadlineTimer>();
    consumeWatchdogTimer->SetTaskRunner(consumeQueue);
  }
  consumeWatchdogGeneration = generation;
  consumeWatchdogRequestToken = token;
  consumeWatchdogDeadline = base::TimeTicks::Now() + kConsumeWatchdogTimeout;
  consumeWatchdogTimer->Start(
      FROM_HERE, *consumeWatchdogDeadline,
      base::BindOnce(
          [](std::weak_ptr<ExtensionSinkStreamSource> weak) {
            if (auto sink = weak.lock())
              sink->consumeWatchdogFired();
          },
          weak_from_this()));
}

void ExtensionSinkStreamSource::disarmConsumeWatchdog() {
  consumeWatchdogGeneration.reset();
  consumeWatchdogRequestToken.reset();
  consumeWatchdogDeadline.reset();
  if (consumeWatchdogTimer)
    consumeWatchdogTimer->Stop();
}

void ExtensionSinkStreamSource::consumeWatchdogFired() {
  if (!consuming || !consumeWatchdogGeneration || !consumeWatchdogRequestToken ||
      !consumeWatchdogDeadline) {
    return;
  }
  if (base::TimeTicks::Now() >= *consumeWatchdogDeadline &&
      *consumeWatchdogGeneration == consumeGeneration &&
      consumeInFlightGeneration == consumeWatchdogGeneration &&
      consumeInFlightRequestToken == consumeWatchdogRequestToken) {
    retireSink("the current producer did not complete a consume request");
  }
}

}  // namespace orvo_vcam
