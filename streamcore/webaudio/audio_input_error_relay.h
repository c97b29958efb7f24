// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INPUT_ERROR_RELAY_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INPUT_ERROR_RELAY_H_

// Hands a capture error to the stored callback, once: the callback is taken
// out under the lock and run after it is released, so it may set a new one.
// Without a stored callback the error is dropped.
// Threading: any thread.

#include <mutex>
#include <string>

#include "base/functional/callback.h"

namespace blink {

class AudioInputErrorRelay {
 public:
  void Set(base::OnceCallback<void(std::string)> callback);
  void Report(const std::string& message);

 private:
  std::mutex lock_;
  base::OnceCallback<void(std::string)> callback_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INPUT_ERROR_RELAY_H_
