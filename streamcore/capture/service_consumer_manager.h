// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SERVICE_CONSUMER_MANAGER_H_
#define STREAMCORE_CAPTURE_SERVICE_CONSUMER_MANAGER_H_

// Lets several consumers share one running capture producer. Keeps one
// record per producer (keyed by its source), the consumers' callbacks, the
// producer's last visible rectangle and format chain; hands out producer and
// consumer ids; fans the producer's notifications out to every consumer as
// separate tasks on the callback task runner; ignores notifications of an
// outdated configuration of the device (`device_epoch`); removes a producer
// when its last consumer leaves or it reports an error, telling the owner
// through the removal hook so the owner can tear the device down.
//
// Threading: the owner's sequence. Callbacks it hands out may run on any
// thread; they post to that sequence and are dropped once the manager is
// gone.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/metrics/histogram_macros.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "ui/gfx/geometry/rect.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/shutdown_oracle.h"
#include "streamcore/capture/video/format_chain_step.h"
#include "streamcore/capture/video/frame_promise_relay.h"
#include "streamcore/capture/video/video_capture_error.h"

namespace streamcore {

namespace internal {
struct NoOptions {};
}  // namespace internal

template <typename Producer,
          typename Source,
          typename Id,
          typename Options,
          typename ConsumerCallbacks>
class ServiceConsumerManager {
 public:
  struct ProducerInfo {
    Id id;
    Source source;
    Producer device;
    std::optional<gfx::Rect> visible_rect;
    // The last status reported for the producer, for consumers that join or
    // ask for a replay later.
    std::optional<std::pair<CaptureDeviceStatus, std::optional<VideoCaptureError>>> last_status;
    FormatChainSnapshot format_chain;
    uint64_t device_epoch = 0;
    scoped_refptr<FramePromiseRelay> promise_relay;
    std::map<ConsumerId, ConsumerCallbacks> callbacks;
    uint64_t consumer_count = 0;
  };

  // What a new consumer gets; the owner completes its handle from it.
  struct ConsumerShare {
    Id producer_id;
    ConsumerId consumer_id;
    base::OnceClosure release_closure;
    scoped_refptr<FramePromiseRelay> promise_relay;
    std::optional<gfx::Rect> visible_rect;
  };

  using RemovalHook = base::RepeatingCallback<void(ProducerInfo&)>;

  ServiceConsumerManager(ShutdownOracle shutdown_oracle,
                         RemovalHook on_producer_removed,
                         scoped_refptr<base::SequencedTaskRunner> callback_task_runner)
      : shutdown_oracle_(std::move(shutdown_oracle)),
        on_producer_removed_(std::move(on_producer_removed)),
        callback_task_runner_(std::move(callback_task_runner)) {
    CHECK(shutdown_oracle_.IsValid()) << "shutdown_oracle_.IsValid()";
    CHECK(callback_task_runner_);
  }
  ServiceConsumerManager(const ServiceConsumerManager&) = delete;
  ServiceConsumerManager& operator=(const ServiceConsumerManager&) = delete;

  ProducerInfo* FindInfo(const Source& source) {
    for (auto& info : producers_) {
      if (info->source == source)
        return info.get();
    }
    return nullptr;
  }

  ProducerInfo* FindInfoById(Id id) {
    for (auto& info : producers_) {
      if (info->id == id)
        return info.get();
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<ProducerInfo>>& producers() const { return producers_; }

  ProducerInfo& AddProducer(const Source& source, Producer producer) {
    CHECK(!FindInfo(source)) << "!FindInfo(source).has_value()";
    auto info = std::make_unique<ProducerInfo>();
    info->id = next_producer_id_.GenerateNextId();
    info->source = source;
    info->device = std::move(producer);
    info->promise_relay = FramePromiseRelay::Create(shutdown_oracle_.Clone());
    producers_.push_back(std::move(info));
    RecordProducerCount();
    return *producers_.back();
  }

  ConsumerShare AddConsumer(ProducerInfo& info, ConsumerCallbacks callbacks) {
    CHECK_EQ(info.callbacks.size(), info.consumer_count)
        << "info->callbacks.size() == info->consumer_count";
    CHECK(!callbacks.on_visible_rect_changed.is_null())
        << "!callbacks.on_visible_rect_changed.is_null()";
    CHECK(!callbacks.on_status_changed.is_null()) << "!callbacks.on_status_changed.is_null()";
    const ConsumerId consumer_id = next_consumer_id_.GenerateNextId();
    info.callbacks.emplace(consumer_id, std::move(callbacks));
    ++info.consumer_count;
    return ConsumerShare{
        info.id, consumer_id,
        base::BindPostTaskToCurrentDefault(base::BindOnce(
            &ServiceConsumerManager::RemoveConsumer, weak_factory_.GetWeakPtr(), info.id,
            consumer_id)),
        info.promise_relay, info.visible_rect};
  }

  // Moves a consumer's callbacks from its producer to `target` (another
  // producer) under a new consumer id; a producer left without consumers is
  // removed. Empty when the producer or the consumer is unknown.
  std::optional<ConsumerShare> MoveConsumerToProducer(Id producer_id,
                                                      ConsumerId consumer_id,
                                                      ProducerInfo* target) {
    ProducerInfo* info = FindInfoById(producer_id);
    if (!info)
      return std::nullopt;
    auto it = info->callbacks.find(consumer_id);
    if (it == info->callbacks.end())
      return std::nullopt;
    CHECK(target && target != info);
    ConsumerCallbacks callbacks = std::move(it->second);
    info->callbacks.erase(it);
    if (--info->consumer_count == 0)
      RemoveProducer(producer_id);
    return AddConsumer(*target, std::move(callbacks));
  }

  // Gives a producer a new key; it keeps its id, consumers and device.
  void RekeyProducer(ProducerInfo* info, const Source& source) {
    CHECK(!FindInfo(source)) << "!FindInfo(source).has_value()";
    info->source = source;
  }

  void RemoveConsumer(Id producer_id, ConsumerId consumer_id) {
    ProducerInfo* info = FindInfoById(producer_id);
    if (!info) {
      VLOG(3) << "Ignoring consumer removal for missing producer: " << producer_id;
      return;
    }
    CHECK_EQ(info->consumer_count, info->callbacks.size())
        << "info->consumer_count == info->callbacks.size()";
    auto it = info->callbacks.find(consumer_id);
    if (it == info->callbacks.end()) {
      VLOG(3) << "Ignoring missing consumer removal: " << consumer_id;
      return;
    }
    if (--info->consumer_count == 0) {
      RemoveProducer(producer_id);
      return;
    }
    VLOG(3) << "Removing receiver for device: " << producer_id
            << "  (ref remaining: " << info->consumer_count << ")";
    info->callbacks.erase(it);
  }

  void RemoveProducer(Id producer_id) {
    auto first = std::find_if(producers_.begin(), producers_.end(),
                              [&](const auto& info) { return info->id == producer_id; });
    CHECK(first != producers_.end());
    CHECK(std::count_if(first, producers_.end(),
                        [&](const auto& info) { return info->id == producer_id; }) == 1)
        << "std::distance(first, producers_.end()) == 1";
    // The hook may not add or remove producers, so `first` stays valid.
    on_producer_removed_.Run(**first);
    producers_.erase(first);
    RecordProducerCount();
  }

  void RemoveAllProducers() {
    LOG(INFO) << "Invalidating capture producer callbacks before removing " << producers_.size()
              << " producers.";
    weak_factory_.InvalidateWeakPtrs();
    for (auto& info : producers_)
      on_producer_removed_.Run(*info);
    producers_.clear();
    RecordProducerCount();
    LOG(INFO) << "All capture producers removed.";
  }

  // Keeps the chain when its producer-params step already equals `step`;
  // otherwise resets the chain to `step` alone and fans it out.
  void SetFormatChainBaseline(ProducerInfo& info, const FormatChainStep& step) {
    for (const FormatChainStep& existing : info.format_chain.steps) {
      if (existing.component == FormatChainComponent::kProducerParams) {
        if (existing == step)
          return;
        break;
      }
    }
    ResetFormatChain(info, step);
  }

  void ResetFormatChain(ProducerInfo& info, const FormatChainStep& step) {
    info.format_chain = FormatChainSnapshot{0, {step}};
    FanOutFormatChain(info);
  }

  void FanOutFormatChain(const ProducerInfo& info) {
    for (const auto& [consumer_id, callbacks] : info.callbacks) {
      if (callbacks.on_format_chain_changed)
        Post(base::BindOnce(callbacks.on_format_chain_changed, info.id, info.format_chain));
    }
  }

  base::RepeatingCallback<void(CaptureDeviceStatus, std::optional<VideoCaptureError>)>
  MakeStatusChangedCallback(Id id, uint64_t epoch) {
    return base::BindPostTaskToCurrentDefault(base::BindRepeating(
        [](base::WeakPtr<ServiceConsumerManager> self, Id id, uint64_t epoch,
           CaptureDeviceStatus status, std::optional<VideoCaptureError> error) {
          if (self && self->IsCurrent(id, epoch))
            self->NotifyChangeStatusByProducerID(id, status, error);
        },
        weak_factory_.GetWeakPtr(), id, epoch));
  }

  base::RepeatingCallback<void(CaptureDeviceMetrics)> MakeMetricsCallback(Id id, uint64_t epoch) {
    return base::BindPostTaskToCurrentDefault(base::BindRepeating(
        [](base::WeakPtr<ServiceConsumerManager> self, Id id, uint64_t epoch,
           CaptureDeviceMetrics metrics) {
          if (self && self->IsCurrent(id, epoch))
            self->NotifyMetricsByProducerID(id, metrics);
        },
        weak_factory_.GetWeakPtr(), id, epoch));
  }

  base::RepeatingCallback<void(gfx::Rect)> MakeVisibleRectCallback(Id id, uint64_t epoch) {
    return base::BindPostTaskToCurrentDefault(base::BindRepeating(
        [](base::WeakPtr<ServiceConsumerManager> self, Id id, uint64_t epoch, gfx::Rect rect) {
          if (self && self->IsCurrent(id, epoch))
            self->NotifyChangeVisibleRectByProducerID(id, rect);
        },
        weak_factory_.GetWeakPtr(), id, epoch));
  }

  // Snapshots whose generation is not above the last accepted one from the
  // same device start are stale and dropped.
  base::RepeatingCallback<void(FormatChainSnapshot)> MakeFormatChainCallback(Id id,
                                                                             uint64_t epoch) {
    auto high_water = std::make_shared<uint64_t>(0);
    return base::BindPostTaskToCurrentDefault(base::BindRepeating(
        [](base::WeakPtr<ServiceConsumerManager> self, Id id, uint64_t epoch,
           std::shared_ptr<uint64_t> high_water, FormatChainSnapshot snapshot) {
          if (!self || !self->IsCurrent(id, epoch) || snapshot.generation <= *high_water)
            return;
          *high_water = snapshot.generation;
          self->NotifyFormatChainByProducerID(id, std::move(snapshot));
        },
        weak_factory_.GetWeakPtr(), id, epoch, high_water));
  }

  void NotifyChangeStatusByProducerID(Id id,
                                      CaptureDeviceStatus status,
                                      std::optional<VideoCaptureError> error) {
    ProducerInfo* info = FindInfoById(id);
    if (!info) {
      VLOG(3) << "Ignoring status change for removed producer: " << id;
      return;
    }
    info->last_status = std::make_pair(status, error);
    NotifyStatusToConsumers(*info, status, error);
    if (status == CaptureDeviceStatus::kError)
      RemoveProducer(id);
  }

  void NotifyStatusToConsumers(const ProducerInfo& info,
                               CaptureDeviceStatus status,
                               std::optional<VideoCaptureError> error) {
    for (const auto& [consumer_id, callbacks] : info.callbacks)
      Post(base::BindOnce(callbacks.on_status_changed, info.id, status, error));
  }

  void NotifyMetricsByProducerID(Id id, const CaptureDeviceMetrics& metrics) {
    if (ProducerInfo* info = FindInfoById(id)) {
      for (const auto& [consumer_id, callbacks] : info->callbacks)
        Post(base::BindOnce(callbacks.on_device_metrics_changed, id, metrics));
    }
  }

  void NotifyChangeVisibleRectByProducerID(Id id, const gfx::Rect& rect) {
    if (ProducerInfo* info = FindInfoById(id)) {
      info->visible_rect = rect;
      for (const auto& [consumer_id, callbacks] : info->callbacks)
        Post(base::BindOnce(callbacks.on_visible_rect_changed, id, rect));
    }
  }

  void NotifyFormatChainByProducerID(Id id, FormatChainSnapshot snapshot) {
    if (ProducerInfo* info = FindInfoById(id)) {
      info->format_chain = std::move(snapshot);
      FanOutFormatChain(*info);
    }
  }

  void ReplayFormatChainToConsumer(Id producer_id, ConsumerId consumer_id) {
    ProducerInfo* info = FindInfoById(producer_id);
    if (!info || info->format_chain.steps.empty())
      return;
    auto it = info->callbacks.find(consumer_id);
    if (it == info->callbacks.end() || !it->second.on_format_chain_changed)
      return;
    Post(base::BindOnce(it->second.on_format_chain_changed, producer_id, info->format_chain));
  }

 protected:
  // Each consumer notification is its own task; an empty callback here is a
  // consumer that broke its contract.
  void Post(base::OnceClosure task) {
    CHECK(task);
    callback_task_runner_->PostTask(FROM_HERE, std::move(task));
  }

 private:
  bool IsCurrent(Id id, uint64_t epoch) {
    ProducerInfo* info = FindInfoById(id);
    return info && info->device_epoch == epoch;
  }

  void RecordProducerCount() {
    UMA_HISTOGRAM_CUSTOM_COUNTS("streamcore.CaptureServiceManager.ProducerCount",
                                static_cast<int>(producers_.size()), 1, 100, 50);
  }

  std::vector<std::unique_ptr<ProducerInfo>> producers_;
  typename Id::Generator next_producer_id_;
  ConsumerId::Generator next_consumer_id_;
  const ShutdownOracle shutdown_oracle_;
  const RemovalHook on_producer_removed_;
  const scoped_refptr<base::SequencedTaskRunner> callback_task_runner_;
  base::WeakPtrFactory<ServiceConsumerManager> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SERVICE_CONSUMER_MANAGER_H_
