// Copyright Orvo Studio authors.
// The device source's stream configuration: publishing and rebuilding the
// camera stream, in-place format changes and republishing a retired sink.

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"
#include "camera_extension/extension_device_source.h"
#include "camera_extension/extension_sink_stream_source.h"
#include "camera_extension/extension_stream_source.h"
#include "camera_extension/run_synchronously.h"

namespace orvo_vcam {

namespace {

// The first configuration's sink runs at 60 frames per second until the
// producer sets its rate; a sink accepts 1/240 s to 1 s.
constexpr cmio::Time kInitialSinkFrameDuration = cmio::Time::Make(1, 60);
constexpr cmio::Time kSinkMinFrameDuration = cmio::Time::Make(1, 240);
constexpr cmio::Time kSinkMaxFrameDuration = cmio::Time::Make(1, 1);
// Republish retries double from 100 ms and stay at 800 ms: quick while the
// platform settles, cheap if it never does.
constexpr int kMaxRepublishBackoffExponent = 4;
constexpr int kRepublishBaseMilliseconds = 50;
// Retries go on without end; after the first few, one log line a minute.
constexpr int kRepublishRetriesLoggedEachTime = 5;
constexpr int kRepublishRetriesPerLogLine = 75;

base::expected<scoped_refptr<cmio::FormatDescription>, cmio::Error> MakeDescription(
    const StreamConfiguration& configuration) {
  auto description = cmio::FormatDescription::CreateVideo(
      configuration.pixelFormat, configuration.width, configuration.height);
  if (!description.has_value())
    return base::unexpected(MakeExtensionError(ExtensionError::invalidSurface));
  return *description;
}

cmio::StreamFormat CameraStreamFormat(scoped_refptr<cmio::FormatDescription> description,
                                      const StreamConfiguration& configuration) {
  return cmio::StreamFormat{std::move(description), configuration.frameDuration(),
                            configuration.frameDuration()};
}

cmio::StreamFormat SinkStreamFormat(scoped_refptr<cmio::FormatDescription> description) {
  return cmio::StreamFormat{std::move(description), kSinkMaxFrameDuration,
                            kSinkMinFrameDuration};
}

}  // namespace

base::expected<scoped_refptr<cmio::PixelBufferPool>, cmio::Error>
ExtensionDeviceSource::makeBufferPool(const StreamConfiguration& configuration) {
  auto pool = cmio::PixelBufferPool::Create(configuration.width, configuration.height,
                                            configuration.pixelFormat);
  if (!pool.has_value())
    return base::unexpected(MakeExtensionError(ExtensionError::invalidSurface));
  return *pool;
}

base::expected<void, cmio::Error> ExtensionDeviceSource::configureStream(
    const StreamConfiguration& configuration, bool replaceSink) {
  std::shared_ptr<ExtensionStreamSource> oldSource;
  std::shared_ptr<ExtensionSinkStreamSource> oldSink;
  {
    base::AutoLock hold(_stateLock);
    if (configuredStreamConfiguration == configuration) {
      if (pendingStreamConfiguration == configuration)
        pendingStreamConfiguration.reset();
      return base::ok();
    }
    if (_streamingSourceCounter != 0 || _sourceReconfigurationInProgress) {
      pendingStreamConfiguration = configuration;
      return base::ok();
    }
    _sourceReconfigurationInProgress = true;
    oldSource = _streamSource;
    oldSink = _sinkStreamSource;
  }

  auto publish = [&]() -> base::expected<void, cmio::Error> {
    auto description = MakeDescription(configuration);
    if (!description.has_value())
      return base::unexpected(description.error());
    auto pool = makeBufferPool(configuration);
    if (!pool.has_value())
      return base::unexpected(pool.error());

    bool removedOldSource = false;
    if (oldSource) {
      {
        base::AutoLock hold(_stateLock);
        _streamingSourceCounter = 0;
        cancelSourceTimerLocked();
      }
      // Let a tick in progress finish before its stream goes.
      RunSynchronouslyOn(_sourceTimerQueue.get(), base::DoNothing());
      auto removed = device_->RemoveStream(oldSource->stream().get());
      if (!removed.has_value())
        return base::unexpected(removed.error());
      removedOldSource = true;
    }
    bool removedOldSink = false;
    if (replaceSink && oldSink) {
      auto removed = device_->RemoveStream(oldSink->stream().get());
      if (!removed.has_value()) {
        if (removedOldSource)
          (void)device_->AddStream(oldSource->stream());
        return base::unexpected(removed.error());
      }
      removedOldSink = true;
    }
    auto restoreOld = [&]() {
      if (removedOldSource)
        (void)device_->AddStream(oldSource->stream());
      if (removedOldSink)
        (void)device_->AddStream(oldSink->stream());
    };

    auto newSource = ExtensionStreamSource::Create(
        virtualCameraName, virtualCameraSourceStreamID,
        CameraStreamFormat(*description, configuration), configuration.frameDuration(),
        device_);
    auto added = device_->AddStream(newSource->stream());
    if (!added.has_value()) {
      restoreOld();
      return base::unexpected(added.error());
    }
    std::shared_ptr<ExtensionSinkStreamSource> newSink;
    if (replaceSink) {
      newSink = ExtensionSinkStreamSource::Create(
          SinkStreamName(), virtualCameraSinkStreamID, SinkStreamFormat(*description),
          kInitialSinkFrameDuration, device_, sinkConsumeQueue);
      auto sinkAdded = device_->AddStream(newSink->stream());
      if (!sinkAdded.has_value()) {
        (void)device_->RemoveStream(newSource->stream().get());
        restoreOld();
        return base::unexpected(sinkAdded.error());
      }
    }

    base::AutoLock hold(_stateLock);
    _videoDescription = *description;
    _bufferPool = *pool;
    _streamSource = newSource;
    if (newSink)
      _sinkStreamSource = newSink;
    configuredStreamConfiguration = configuration;
    if (pendingStreamConfiguration == configuration)
      pendingStreamConfiguration.reset();
    pendingOrvoFrames.clear();
    lastOutputOrvoFrame.reset();
    orvoPlayoutStarted = false;
    // A new stream starts fresh: no discontinuity to mark.
    return base::ok();
  };
  auto result = publish();

  std::optional<StreamConfiguration> next;
  {
    base::AutoLock hold(_stateLock);
    _sourceReconfigurationInProgress = false;
    if (_streamingSourceCounter == 0 && pendingStreamConfiguration &&
        pendingStreamConfiguration != configuredStreamConfiguration) {
      next = pendingStreamConfiguration;
    }
  }
  if (next)
    applyPendingSourceReconfiguration(*next);
  return result;
}

void ExtensionDeviceSource::requestSourceReconfiguration(
    const StreamConfiguration& configuration) {
  bool inProgress;
  {
    base::AutoLock hold(_stateLock);
    if (configuredStreamConfiguration == configuration ||
        pendingStreamConfiguration == configuration) {
      return;
    }
    pendingStreamConfiguration = configuration;
    if (!_streamSource)
      return;  // Waits for a rebuild.
    inProgress = _sourceReconfigurationInProgress;
  }
  if (!inProgress)
    applyLiveSourceReconfiguration(configuration);
}

void ExtensionDeviceSource::applyLiveSourceReconfiguration(
    const StreamConfiguration& configuration) {
  streamConfigurationQueue->PostTask(
      FROM_HERE, base::BindOnce(
                     [](std::weak_ptr<ExtensionDeviceSource> weak,
                        StreamConfiguration configuration) {
                       if (auto self = weak.lock())
                         self->runLiveReconfiguration(configuration);
                     },
                     weak_from_this(), configuration));
}

void ExtensionDeviceSource::runLiveReconfiguration(const StreamConfiguration& configuration) {
  std::shared_ptr<ExtensionStreamSource> streamSource;
  {
    base::AutoLock hold(_stateLock);
    if (pendingStreamConfiguration != configuration || !_streamSource ||
        _sourceReconfigurationInProgress) {
      return;
    }
    _sourceReconfigurationInProgress = true;
    streamSource = _streamSource;
  }
  auto description = MakeDescription(configuration);
  base::expected<scoped_refptr<cmio::PixelBufferPool>, cmio::Error> pool =
      description.has_value() ? makeBufferPool(configuration)
                              : base::unexpected(description.error());
  if (pool.has_value()) {
    const cmio::StreamFormat format = CameraStreamFormat(*description, configuration);
    // On the timer's queue, so no tick sees half of the change.
    RunSynchronouslyOn(
        _sourceTimerQueue.get(), base::BindOnce(
                                     [](ExtensionDeviceSource* self,
                                        std::shared_ptr<ExtensionStreamSource> streamSource,
                                        const StreamConfiguration& configuration,
                                        scoped_refptr<cmio::FormatDescription> description,
                                        scoped_refptr<cmio::PixelBufferPool> pool,
                                        const cmio::StreamFormat& format) {
                                       {
                                         base::AutoLock hold(self->_stateLock);
                                         self->_videoDescription = description;
                                         self->_bufferPool = pool;
                                         self->configuredStreamConfiguration = configuration;
                                         if (self->pendingStreamConfiguration == configuration)
                                           self->pendingStreamConfiguration.reset();
                                         self->pendingOrvoFrames.clear();
                                         self->lastOutputOrvoFrame.reset();
                                         self->orvoPlayoutStarted = false;
                                         self->sourceFormatDiscontinuityPending = true;
                                         if (self->sourceTimerPresent) {
                                           self->restartSourceTimerLocked(
                                               streamSource, configuration.frameDuration());
                                         }
                                       }
                                       streamSource->updateProducerFormat(
                                           format, configuration.frameDuration());
                                     },
                                     base::Unretained(this), streamSource, configuration,
                                     *description, *pool, format));
    LOG(INFO) << "Virtual camera source changed in place to " << configuration.width << "x"
              << configuration.height;
  } else {
    {
      base::AutoLock hold(_stateLock);
      if (pendingStreamConfiguration == configuration)
        pendingStreamConfiguration.reset();
    }
    LOG(ERROR) << "Unable to change the virtual camera source format in place: "
               << pool.error().localized_description();
  }
  std::optional<StreamConfiguration> next;
  {
    base::AutoLock hold(_stateLock);
    _sourceReconfigurationInProgress = false;
    if (pendingStreamConfiguration && pendingStreamConfiguration != configuredStreamConfiguration)
      next = pendingStreamConfiguration;
  }
  if (next)
    applyLiveSourceReconfiguration(*next);
}

void ExtensionDeviceSource::applyPendingSourceReconfiguration(
    const StreamConfiguration& configuration) {
  streamConfigurationQueue->PostTask(
      FROM_HERE, base::BindOnce(
                     [](std::weak_ptr<ExtensionDeviceSource> weak,
                        StreamConfiguration configuration) {
                       if (auto self = weak.lock())
                         self->runPendingReconfiguration(configuration);
                     },
                     weak_from_this(), configuration));
}

void ExtensionDeviceSource::runPendingReconfiguration(const StreamConfiguration& configuration) {
  bool stillPending;
  bool inProgress;
  {
    base::AutoLock hold(_stateLock);
    stillPending = pendingStreamConfiguration == configuration;
    if (_streamingSourceCounter != 0)
      return;
    inProgress = _sourceReconfigurationInProgress;
  }
  if (!stillPending || inProgress)
    return;
  auto result = configureStream(configuration, /*replaceSink=*/false);
  if (result.has_value()) {
    LOG(INFO) << "Virtual camera source changed to " << configuration.width << "x"
              << configuration.height;
    return;
  }
  {
    base::AutoLock hold(_stateLock);
    if (pendingStreamConfiguration == configuration)
      pendingStreamConfiguration.reset();
  }
  LOG(ERROR) << "Unable to change the virtual camera source format: "
             << result.error().localized_description();
}

base::TimeDelta ExtensionDeviceSource::republishRetryDelay(int attempt) {
  if (attempt < 0)
    return base::TimeDelta();
  return base::Milliseconds(kRepublishBaseMilliseconds
                            << std::min(attempt, kMaxRepublishBackoffExponent));
}

void ExtensionDeviceSource::republishSinkStream(
    std::shared_ptr<ExtensionSinkStreamSource> oldSink) {
  streamConfigurationQueue->PostTask(
      FROM_HERE, base::BindOnce(
                     [](std::weak_ptr<ExtensionDeviceSource> weak,
                        std::weak_ptr<ExtensionSinkStreamSource> oldSink) {
                       if (auto self = weak.lock())
                         self->republishAttempt(std::move(oldSink), /*removed=*/false, 0);
                     },
                     weak_from_this(), std::weak_ptr<ExtensionSinkStreamSource>(oldSink)));
}

void ExtensionDeviceSource::republishAttempt(std::weak_ptr<ExtensionSinkStreamSource> weakOld,
                                             bool removed, int attempt) {
  std::shared_ptr<ExtensionSinkStreamSource> oldSink = weakOld.lock();
  if (!oldSink)
    return;
  std::shared_ptr<ExtensionSinkStreamSource> current;
  std::optional<StreamConfiguration> configuration;
  {
    base::AutoLock hold(_stateLock);
    current = _sinkStreamSource;
    configuration = lastSinkStreamConfiguration ? lastSinkStreamConfiguration
                                                : configuredStreamConfiguration;
  }
  if (current != oldSink)
    return;  // Replaced already.
  cmio::StreamFormat format = oldSink->streamFormat();
  if (configuration) {
    auto description = MakeDescription(*configuration);
    if (description.has_value())
      format = SinkStreamFormat(*description);
  }
  auto newSink = ExtensionSinkStreamSource::Create(SinkStreamName(), virtualCameraSinkStreamID,
                                                   format, oldSink->frameDuration(), device_,
                                                   sinkConsumeQueue);
  if (!removed) {
    auto removal = device_->RemoveStream(oldSink->stream().get());
    if (!removal.has_value()) {
      scheduleSinkRepublishRetry(weakOld, /*removed=*/false, attempt + 1, removal.error());
      return;
    }
  }
  auto added = device_->AddStream(newSink->stream());
  if (added.has_value()) {
    {
      base::AutoLock hold(_stateLock);
      _sinkStreamSource = newSink;
    }
    LOG(INFO) << "Republished the virtual camera sink after producer teardown";
    return;
  }
  auto readded = device_->AddStream(oldSink->stream());
  if (readded.has_value()) {
    oldSink->restoreAfterFailedReplacement();
    LOG(ERROR) << "Unable to publish a replacement virtual camera sink; restored the prior sink: "
               << added.error().localized_description();
    return;
  }
  scheduleSinkRepublishRetry(weakOld, /*removed=*/true, attempt + 1, readded.error());
}

void ExtensionDeviceSource::scheduleSinkRepublishRetry(
    std::weak_ptr<ExtensionSinkStreamSource> oldSink, bool removed, int attempt,
    const cmio::Error& error) {
  const base::TimeDelta pause = republishRetryDelay(attempt);
  // Retries never end; the log must not grow without end with them.
  if (attempt <= kRepublishRetriesLoggedEachTime || attempt % kRepublishRetriesPerLogLine == 0) {
    LOG(ERROR) << "Unable to republish the virtual camera sink; retrying in "
               << pause.InMilliseconds() << " ms: " << error.localized_description();
  }
  streamConfigurationQueue->PostDelayedTask(
      FROM_HERE,
      base::BindOnce(
          [](std::weak_ptr<ExtensionDeviceSource> weak,
             std::weak_ptr<ExtensionSinkStreamSource> oldSink, bool removed, int attempt) {
            if (auto self = weak.lock())
              self->republishAttempt(std::move(oldSink), removed, attempt);
          },
          weak_from_this(), std::move(oldSink), removed, attempt),
      pause);
}

}  // namespace orvo_vcam
