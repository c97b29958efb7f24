// Copyright Orvo Studio authors.
#include "streamcore/test/fake_audio_tap.h"

#include <cmath>

#include "base/functional/bind.h"

namespace streamcore::test {

FakeAudioTap::FakeAudioTap()
    : observers_(base::MakeRefCounted<ObserverListThreadSafe<Observer>>()) {}

FakeAudioTap::~FakeAudioTap() = default;

void FakeAudioTap::AddObserver(Observer* observer) {
  observers_->AddObserver(observer);
}

void FakeAudioTap::RemoveObserver(Observer* observer) {
  observers_->RemoveObserver(observer);
}

void FakeAudioTap::Deliver(std::shared_ptr<const media::AudioBus> bus) {
  observers_->Notify(FROM_HERE,
                     base::BindRepeating(
                         [](const std::shared_ptr<const media::AudioBus>& bus, Observer* observer) {
                           observer->OnMoreAudioData(bus);
                         },
                         std::move(bus)));
}

void FakeAudioTap::DeliverSine(int frames) {
  std::shared_ptr<media::AudioBus> bus = media::AudioBus::Create(2, frames);
  for (int i = 0; i < frames; ++i) {
    const float sample =
        0.3f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (frames_made_ + i) / 48000.0));
    bus->channel(0)[i] = sample;
    bus->channel(1)[i] = sample;
  }
  frames_made_ += frames;
  Deliver(std::move(bus));
}

}  // namespace streamcore::test
