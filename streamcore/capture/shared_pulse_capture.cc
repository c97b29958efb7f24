// Copyright Orvo Studio authors.
#include "streamcore/capture/shared_pulse_capture.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/functional/bind.h"
#include "base/no_destructor.h"
#include "media/audio/pulse/pulse_input_stream.h"

namespace streamcore {

namespace {

// Long enough for a busy server, short enough that the main thread, which
// waits for the answer, stays responsive.
constexpr base::TimeDelta kOpenTimeout = base::Seconds(2);

std::map<std::string, SharedPulseCapture*>& Registry() {
  static base::NoDestructor<std::map<std::string, SharedPulseCapture*>> registry;
  return *registry;
}

}  // namespace

// static
scoped_refptr<SharedPulseCapture> SharedPulseCapture::Acquire(
    const std::string& source_name,
    const media::AudioParameters& params) {
  if (auto it = Registry().find(source_name); it != Registry().end())
    return scoped_refptr<SharedPulseCapture>(it->second);
  std::unique_ptr<media::PulseAudioInputStream> stream =
      media::PulseAudioInputStream::Open(source_name, params, kOpenTimeout);
  if (!stream)
    return nullptr;
  return scoped_refptr<SharedPulseCapture>(
      new SharedPulseCapture(source_name, params, std::move(stream)));
}

// static
int SharedPulseCapture::OpenCountForTesting() {
  return static_cast<int>(Registry().size());
}

SharedPulseCapture::SharedPulseCapture(std::string source_name,
                                       const media::AudioParameters& params,
                                       std::unique_ptr<media::PulseAudioInputStream> stream)
    : source_name_(std::move(source_name)), params_(params), stream_(std::move(stream)) {
  Registry()[source_name_] = this;
}

SharedPulseCapture::~SharedPulseCapture() {
  Registry().erase(source_name_);
  stream_.reset();
}

void SharedPulseCapture::AddReceiver(CapturedAudioReceiver* receiver) {
  bool first = false;
  {
    base::AutoLock hold(lock_);
    first = receivers_.empty();
    receivers_.push_back(receiver);
  }
  if (first) {
    stream_->Start(base::BindRepeating(&SharedPulseCapture::OnData, base::Unretained(this)),
                   base::BindRepeating(&SharedPulseCapture::OnError, base::Unretained(this)));
  }
}

void SharedPulseCapture::RemoveReceiver(CapturedAudioReceiver* receiver) {
  bool last = false;
  {
    base::AutoLock hold(lock_);
    receivers_.erase(std::remove(receivers_.begin(), receivers_.end(), receiver), receivers_.end());
    last = receivers_.empty();
  }
  // Stop() waits for a block being delivered, which takes the lock: it runs
  // outside it.
  if (last)
    stream_->Stop();
}

void SharedPulseCapture::OnData(const media::AudioBus& block, base::TimeTicks time) {
  base::AutoLock hold(lock_);
  for (CapturedAudioReceiver* receiver : receivers_)
    receiver->OnCapturedAudio(block, time);
}

void SharedPulseCapture::OnError(const std::string& message) {
  base::AutoLock hold(lock_);
  for (CapturedAudioReceiver* receiver : receivers_)
    receiver->OnAudioError(message);
}

}  // namespace streamcore
