// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_THREAD_IMPL_H_
#define MEDIA_AUDIO_AUDIO_THREAD_IMPL_H_

#include "base/threading/thread.h"
#include "media/audio/audio_thread.h"

namespace media {

// An AudioThread on its own OS thread "AudioThread", started by the
// constructor. Threading: create, Stop() and destroy on one thread.
class AudioThreadImpl : public AudioThread {
 public:
  AudioThreadImpl();
  AudioThreadImpl(const AudioThreadImpl&) = delete;
  AudioThreadImpl& operator=(const AudioThreadImpl&) = delete;
  ~AudioThreadImpl() override;

  void Stop() override;
  scoped_refptr<base::SingleThreadTaskRunner> GetTaskRunner() override;

 private:
  base::Thread thread_;
  const scoped_refptr<base::SingleThreadTaskRunner> task_runner_;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_THREAD_IMPL_H_
