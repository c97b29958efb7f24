// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/multi_channel_delay.h"

namespace blink {

MultiChannelDelay::MultiChannelDelay() = default;
MultiChannelDelay::~MultiChannelDelay() = default;

void MultiChannelDelay::Process(media::AudioBus& bus, base::TimeDelta delay, float sample_rate) {
  if (delay <= base::TimeDelta() || sample_rate <= 0) {
    lines_.clear();
    return;
  }
  if (lines_.size() != static_cast<size_t>(bus.channels())) {
    lines_.clear();
    for (int c = 0; c < bus.channels(); ++c) {
      lines_.push_back(std::make_unique<Delay>(kMaxDelaySeconds, sample_rate, static_cast<unsigned>(bus.frames())));
    }
  }
  for (int c = 0; c < bus.channels(); ++c) {
    Delay& line = *lines_[c];
    line.set_delay_frames(sample_rate * delay.InSecondsF());
    line.ProcessKRate(bus.channel(c), bus.channel(c), static_cast<uint32_t>(bus.frames()));
  }
}

}  // namespace blink
