// Copyright Orvo Studio authors.
#ifndef SERVICES_AUDIO_IN_PROCESS_AUDIO_SERVICE_H_
#define SERVICES_AUDIO_IN_PROCESS_AUDIO_SERVICE_H_

// Where the in-process audio service runs: a task runner that holds the
// service's tasks until it is started on the audio manager's thread.
//
// The start itself: the service runs no tasks yet.
//
// Threading: StartOn() once, on the main thread; the query from any thread.

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace audio {

class InProcessAudioService {
 public:
  // Makes `task_runner` (the audio manager's) the service's; once.
  static void StartOn(scoped_refptr<base::SingleThreadTaskRunner> task_runner);
  // Null before StartOn().
  static scoped_refptr<base::SingleThreadTaskRunner> GetTaskRunner();
};

}  // namespace audio

#endif  // SERVICES_AUDIO_IN_PROCESS_AUDIO_SERVICE_H_
