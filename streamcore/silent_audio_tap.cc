// Copyright Orvo Studio authors.
#include "streamcore/silent_audio_tap.h"

#include <memory>

#include "base/functional/bind.h"
#include "base/task/thread_pool.h"

namespace streamcore {

namespace {

// Half a bus: buses leave at most 5 ms after they are due.
constexpr base::TimeDelta kTickInterval = base::Milliseconds(5);

}  // namespace

SilentAudioTap::SilentAudioTap()
    : observers_(base::MakeRefCounted<ObserverListThreadSafe<Observer>>()),
      task_runner_(base::ThreadPool::CreateSequencedTaskRunner(
          {base::TaskPriority::USER_BLOCKING,
           base::TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN})) {}

SilentAudioTap::~SilentAudioTap() = default;

media::AudioParameters SilentAudioTap::Parameters() {
  return media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                media::ChannelLayoutConfig::Stereo(), kSampleRate,
                                kFramesPerBus);
}

void SilentAudioTap::AddObserver(Observer* observer) {
  observers_->AddObserver(observer);
  base::AutoLock hold(lock_);
  if (observer_count_++ > 0)
    return;
  ++generation_;
  start_ = base::TimeTicks::Now();
  frames_delivered_ = 0;
  task_runner_->PostTask(FROM_HERE, base::BindOnce(&SilentAudioTap::Tick,
                                                   base::WrapRefCounted(this), generation_));
}

void SilentAudioTap::RemoveObserver(Observer* observer) {
  observers_->RemoveObserver(observer);
  base::AutoLock hold(lock_);
  if (observer_count_ > 0 && --observer_count_ == 0)
    ++generation_;  // Stops the running ticks.
}

void SilentAudioTap::Tick(uint64_t generation) {
  int buses = 0;
  {
    base::AutoLock hold(lock_);
    if (generation != generation_)
      return;
    const int64_t due =
        (base::TimeTicks::Now() - start_).InMicroseconds() * kSampleRate / 1000000;
    while (frames_delivered_ + kFramesPerBus <= due) {
      frames_delivered_ += kFramesPerBus;
      ++buses;
    }
  }
  for (int i = 0; i < buses; ++i) {
    std::shared_ptr<media::AudioBus> bus = media::AudioBus::Create(2, kFramesPerBus);
    bus->Zero();
    observers_->Notify(
        FROM_HERE,
        base::BindRepeating([](const std::shared_ptr<const media::AudioBus>& bus,
                               Observer* observer) { observer->OnMoreAudioData(bus); },
                            std::shared_ptr<const media::AudioBus>(std::move(bus))));
  }
  task_runner_->PostDelayedTask(
      FROM_HERE, base::BindOnce(&SilentAudioTap::Tick, base::WrapRefCounted(this), generation),
      kTickInterval);
}

}  // namespace streamcore
