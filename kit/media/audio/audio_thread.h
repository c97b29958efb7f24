// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_THREAD_H_
#define MEDIA_AUDIO_AUDIO_THREAD_H_

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace media {

// The thread on which an AudioManager does its work.
// Threading: GetTaskRunner() from any thread; Stop() on the owner's thread.
class AudioThread {
 public:
  virtual ~AudioThread() = default;

  // Stops the thread; its task runner refuses tasks afterwards.
  virtual void Stop() = 0;
  virtual scoped_refptr<base::SingleThreadTaskRunner> GetTaskRunner() = 0;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_THREAD_H_
