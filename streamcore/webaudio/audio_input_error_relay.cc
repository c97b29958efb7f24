// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_input_error_relay.h"

namespace blink {

void AudioInputErrorRelay::Set(base::OnceCallback<void(std::string)> callback) {
  std::lock_guard<std::mutex> locked(lock_);
  callback_ = std::move(callback);
}

void AudioInputErrorRelay::Report(const std::string& message) {
  base::OnceCallback<void(std::string)> callback;
  {
    std::lock_guard<std::mutex> locked(lock_);
    callback = std::move(callback_);
  }
  if (callback) {
    std::move(callback).Run(message);
  }
}

}  // namespace blink
