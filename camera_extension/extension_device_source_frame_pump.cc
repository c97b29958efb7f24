// Copyright Orvo Studio authors.
// The device source's frame path: the camera stream's timer, the jitter
// buffer and the intake of producer frames.

#include <cstring>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "camera_extension/extension_device_source.h"
#include "camera_extension/extension_stream_source.h"
#include "camera_extension/host_clock.h"

namespace orvo_vcam {

namespace {

// Black in video-range YUV.
constexpr uint8_t kBlackLuma = 16;
constexpr uint8_t kBlackChroma = 128;
// Largest accepted producer frame: 8K, and no more pixels than 7680 x 4320.
constexpr int32_t kMaxProducerDimension = 7680;
constexpr int64_t kMaxProducerPixels = 33'177'600;
constexpr int64_t kMaxDurationValue = 4'294'967'295;

base::TimeDelta ToTimeDelta(const cmio::Time& duration) {
  return base::Nanoseconds(static_cast<int64_t>(static_cast<__int128>(duration.value) *
                                                1'000'000'000 / duration.timescale));
}

uint64_t ToHostNanoseconds(const cmio::Time& time) {
  return static_cast<uint64_t>(time.Seconds() * 1'000'000'000.0);
}

bool IsAcceptableProducerSize(int32_t width, int32_t height) {
  return width >= 2 && height >= 2 && width % 2 == 0 && height % 2 == 0 &&
         width <= kMaxProducerDimension && height <= kMaxProducerDimension &&
         width <= kMaxProducerPixels / height;
}

bool IsAcceptableProducerDuration(const cmio::Time& duration) {
  return duration.IsNumeric() && duration.value > 0 && duration.value <= kMaxDurationValue &&
         cmio::Time::Compare(duration, cmio::Time::Make(1, 240)) >= 0 &&
         cmio::Time::Compare(duration, cmio::Time::Make(1, 1)) <= 0;
}

}  // namespace

base::expected<void, cmio::Error> ExtensionDeviceSource::startStreamingSource(
    std::shared_ptr<ExtensionStreamSource> streamSource) {
  base::AutoLock hold(_stateLock);
  if (streamSource != _streamSource || !_bufferPool || !_videoDescription)
    return base::unexpected(cmio::Error::FromStatus(cmio::kStatusStop));
  ++_streamingSourceCounter;
  if (_streamingSourceCounter == 1) {
    // One timer serves every client of the stream.
    sourceTimerPresent = true;
    const uint64_t generation = ++sourceTimerGeneration;
    _sourceTimerQueue->PostTask(
        FROM_HERE, base::BindOnce(
                       [](std::weak_ptr<ExtensionDeviceSource> weak, uint64_t generation,
                          std::shared_ptr<ExtensionStreamSource> streamSource) {
                         if (auto self = weak.lock())
                           self->startSourceTimer(generation, std::move(streamSource));
                       },
                       weak_from_this(), generation, std::move(streamSource)));
  }
  return base::ok();
}

void ExtensionDeviceSource::startSourceTimer(uint64_t generation,
                                             std::shared_ptr<ExtensionStreamSource> streamSource) {
  base::AutoLock hold(_stateLock);
  if (!sourceTimerPresent || generation != sourceTimerGeneration)
    return;
  // The one nesting of locks: the stream's propertyLock under _stateLock.
  restartSourceTimerLocked(streamSource, streamSource->frameDuration());
}

void ExtensionDeviceSource::restartSourceTimerLocked(
    std::shared_ptr<ExtensionStreamSource> streamSource, cmio::Time frameDuration) {
  DCHECK(_sourceTimerQueue->RunsTasksInCurrentSequence());
  if (!_sourceTimer) {
    _sourceTimer = std::make_unique<base::MetronomeTimer>();
    _sourceTimer->SetTaskRunner(_sourceTimerQueue);
  }
  _sourceTimer->Stop();
  // The grid starts a microsecond from now: the first tick is due at once
  // and every later one a frame duration after it, whatever a tick costs.
  _sourceTimer->Start(FROM_HERE, ToTimeDelta(frameDuration),
                      base::BindRepeating(
                          [](std::weak_ptr<ExtensionDeviceSource> weak,
                             std::shared_ptr<ExtensionStreamSource> streamSource) {
                            if (auto self = weak.lock())
                              self->emitSourceFrame(streamSource);
                          },
                          weak_from_this(), std::move(streamSource)),
                      base::TimeTicks::Now() + base::Microseconds(1));
}

void ExtensionDeviceSource::cancelSourceTimerLocked() {
  if (!sourceTimerPresent)
    return;
  sourceTimerPresent = false;
  ++sourceTimerGeneration;
  _sourceTimerQueue->PostTask(FROM_HERE,
                              base::BindOnce(
                                  [](std::weak_ptr<ExtensionDeviceSource> weak, uint64_t) {
                                    if (auto self = weak.lock())
                                      self->stopSourceTimer(0);
                                  },
                                  weak_from_this(), sourceTimerGeneration));
}

void ExtensionDeviceSource::stopSourceTimer(uint64_t) {
  base::AutoLock hold(_stateLock);
  // A start posted after the cancel runs after this and restarts the timer.
  if (_sourceTimer && !sourceTimerPresent)
    _sourceTimer->Stop();
}

void ExtensionDeviceSource::stopStreaming(std::shared_ptr<ExtensionStreamSource> streamSource) {
  std::optional<StreamConfiguration> pending;
  {
    base::AutoLock hold(_stateLock);
    if (streamSource != _streamSource)
      return;
    if (_streamingSourceCounter > 0) {
      --_streamingSourceCounter;
      if (_streamingSourceCounter > 0)
        return;
    }
    _streamingSourceCounter = 0;
    cancelSourceTimerLocked();
    pending = pendingStreamConfiguration;
  }
  if (pending)
    applyPendingSourceReconfiguration(*pending);
}

void ExtensionDeviceSource::emitSourceFrame(std::shared_ptr<ExtensionStreamSource> streamSource) {
  scoped_refptr<cmio::PixelBufferPool> pool;
  scoped_refptr<cmio::FormatDescription> description;
  {
    base::AutoLock hold(_stateLock);
    if (streamSource != _streamSource || _streamingSourceCounter == 0 || !_bufferPool ||
        !_videoDescription) {
      return;
    }
    pool = _bufferPool;
    description = _videoDescription;
  }
  const cmio::Time now = HostClockNow();
  const uint64_t uptime = static_cast<uint64_t>(now.value);
  if (auto frame = bufferedOrvoFrame(uptime)) {
    sendLatestFrame(*frame, streamSource.get(), now, pool, description);
    return;
  }
  auto buffer = pool->CreatePixelBuffer(kPoolAllocationThreshold);
  if (!buffer.has_value()) {
    LOG(ERROR) << "out of pixel buffers " << buffer.error();
    return;
  }
  gfx::SharedPixelBuffer& black = **buffer;
  if (black.plane_count() != 2 || !black.writable())
    return;
  std::memset(black.writable_plane(0), kBlackLuma, black.stride(0) * black.height());
  std::memset(black.writable_plane(1), kBlackChroma, black.stride(1) * (black.height() / 2));
  const cmio::SampleTiming timing{streamSource->frameDuration(), now, cmio::Time::Invalid()};
  auto sample = cmio::SampleBuffer::CreateForImageBuffer(*buffer, description, timing);
  if (!sample.has_value()) {
    LOG(ERROR) << base::StringPrintf("Error at video time %f now %f err %d",
                                     timing.presentation_time.Seconds(), now.Seconds(),
                                     sample.error());
    return;
  }
  sendSample(streamSource.get(), *sample, now);
}

std::optional<ExtensionDeviceSource::OrvoFrame> ExtensionDeviceSource::bufferedOrvoFrame(
    uint64_t now) {
  base::AutoLock hold(_stateLock);
  bool takeFromQueue = true;
  if (!orvoPlayoutStarted) {
    if (pendingOrvoFrames.size() < kPlayoutPreroll)
      takeFromQueue = false;
    else
      orvoPlayoutStarted = true;
  }
  if (takeFromQueue && !pendingOrvoFrames.empty()) {
    lastOutputOrvoFrame = std::move(pendingOrvoFrames.front());
    pendingOrvoFrames.pop_front();
  }
  if (!lastOutputOrvoFrame)
    return std::nullopt;
  const uint64_t received = lastOutputOrvoFrame->receivedAtHostTime;
  if (now < received || now - received > kStaleFrameNanoseconds) {
    lastOutputOrvoFrame.reset();
    if (pendingOrvoFrames.empty())
      orvoPlayoutStarted = false;
    return std::nullopt;
  }
  return lastOutputOrvoFrame;
}

void ExtensionDeviceSource::sendLatestFrame(const OrvoFrame& frame,
                                            ExtensionStreamSource* streamSource, cmio::Time now,
                                            scoped_refptr<cmio::PixelBufferPool> pool,
                                            scoped_refptr<cmio::FormatDescription> description) {
  const auto& input = frame.sampleBuffer->image_buffer();
  if (!input) {
    LOG(ERROR) << "Virtual camera input sample has no image buffer";
    return;
  }
  auto output = pool->CreatePixelBuffer(kPoolAllocationThreshold);
  if (!output.has_value()) {
    LOG(ERROR) << "Unable to allocate an isolated virtual camera output buffer: "
               << output.error();
    return;
  }
  // A repeated frame is copied afresh: no output buffer is ever sent twice.
  if (!copyPixelBuffer(*input, **output)) {
    LOG(ERROR) << "Unable to copy a virtual camera frame into its output buffer";
    return;
  }
  const cmio::SampleTiming timing{streamSource->frameDuration(), now, cmio::Time::Invalid()};
  auto sample = cmio::SampleBuffer::CreateForImageBuffer(*output, description, timing);
  if (!sample.has_value()) {
    LOG(ERROR) << "Unable to create an isolated virtual camera output sample: "
               << sample.error();
    return;
  }
  sendSample(streamSource, *sample, now);
}

void ExtensionDeviceSource::sendSample(ExtensionStreamSource* streamSource,
                                       scoped_refptr<cmio::SampleBuffer> sample,
                                       cmio::Time now) {
  bool discontinuity;
  {
    base::AutoLock hold(_stateLock);
    discontinuity = sourceFormatDiscontinuityPending;
    sourceFormatDiscontinuityPending = false;
  }
  streamSource->stream()->SendSampleBuffer(std::move(sample), discontinuity ? 1 : 0,
                                           ToHostNanoseconds(now));
}

bool ExtensionDeviceSource::copyPixelBuffer(const gfx::SharedPixelBuffer& source,
                                            gfx::SharedPixelBuffer& destination) {
  if (source.pixel_format() != destination.pixel_format() ||
      source.width() != destination.width() || source.height() != destination.height() ||
      source.plane_count() != destination.plane_count() || !destination.writable()) {
    return false;
  }
  for (size_t plane = 0; plane < source.plane_count(); ++plane) {
    const uint8_t* from = source.plane(plane);
    uint8_t* to = destination.writable_plane(plane);
    if (!from || !to)
      return false;
    const size_t rows = std::min(source.plane_height(plane), destination.plane_height(plane));
    const size_t bytes = std::min(source.stride(plane), destination.stride(plane));
    for (size_t row = 0; row < rows; ++row)
      std::memcpy(to + row * destination.stride(plane), from + row * source.stride(plane), bytes);
  }
  return true;
}

scoped_refptr<cmio::SampleBuffer> ExtensionDeviceSource::isolateIncomingSampleBuffer(
    const cmio::SampleBuffer& sample, cmio::PixelBufferPool* pool,
    scoped_refptr<cmio::FormatDescription> description) {
  if (!sample.image_buffer())
    return nullptr;
  auto copy = pool->CreatePixelBuffer(kPoolAllocationThreshold);
  if (!copy.has_value() || !copyPixelBuffer(*sample.image_buffer(), **copy))
    return nullptr;
  auto isolated =
      cmio::SampleBuffer::CreateForImageBuffer(*copy, std::move(description), sample.timing());
  return isolated.has_value() ? *isolated : nullptr;
}

void ExtensionDeviceSource::consumeSinkFrame(scoped_refptr<cmio::SampleBuffer> sample) {
  const auto& image = sample->image_buffer();
  if (!image)
    return;
  const cmio::Time duration = sample->duration();
  if (!IsAcceptableProducerSize(image->width(), image->height()) ||
      image->pixel_format() != kPixelFormat420v || image->plane_count() != 2 ||
      image->fd() < 0 || !IsAcceptableProducerDuration(duration)) {
    return;
  }
  const StreamConfiguration configuration{image->width(), image->height(), kPixelFormat420v,
                                          static_cast<uint32_t>(duration.timescale),
                                          static_cast<uint32_t>(duration.value)};
  const uint64_t receivedAt = HostTimeNanoseconds();
  scoped_refptr<cmio::PixelBufferPool> pool;
  scoped_refptr<cmio::FormatDescription> description;
  bool matchesConfiguration;
  {
    base::AutoLock hold(_stateLock);
    lastSinkStreamConfiguration = configuration;
    matchesConfiguration = configuredStreamConfiguration == configuration;
    if (matchesConfiguration) {
      if (_sourceReconfigurationInProgress)
        pendingStreamConfiguration = configuration;  // Come back to it after the change.
      else
        pendingStreamConfiguration.reset();
      pool = _bufferPool;
      description = _videoDescription;
    }
  }
  if (!matchesConfiguration) {
    // This frame is dropped; frames queue again once the change is in force.
    requestSourceReconfiguration(configuration);
    return;
  }
  if (!pool || !description)
    return;
  auto isolated = isolateIncomingSampleBuffer(*sample, pool.get(), description);
  if (!isolated) {
    LOG(ERROR) << "Unable to isolate a virtual camera producer frame";
    return;
  }
  base::AutoLock hold(_stateLock);
  if (configuredStreamConfiguration != configuration)
    return;
  pendingOrvoFrames.push_back(OrvoFrame{std::move(isolated), receivedAt});
  while (pendingOrvoFrames.size() > kJitterBufferCapacity)
    pendingOrvoFrames.pop_front();
}

void ExtensionDeviceSource::producerStopped() {
  base::AutoLock hold(_stateLock);
  pendingOrvoFrames.clear();
  orvoPlayoutStarted = false;
}

}  // namespace orvo_vcam
