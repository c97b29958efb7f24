// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_MANAGER_H_
#define MEDIA_AUDIO_AUDIO_MANAGER_H_

// Owns the audio thread and, later, the device streams of the process.
//
// The thread and the shutdown; it enumerates no devices and opens no streams
// yet.
//
// Threading: created and shut down on one thread (the main thread); its work
// runs on the audio thread.
// Ownership: owns the AudioThread; borrows the log factory, which must
// outlive it.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace media {

class AudioLogFactory;
class AudioThread;

class AudioManager {
 public:
  static std::unique_ptr<AudioManager> Create(std::unique_ptr<AudioThread> audio_thread,
                                              AudioLogFactory* audio_log_factory);

  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;
  virtual ~AudioManager();

  // Stops the audio thread. False when it could not be stopped; the caller
  // must then leak the manager rather than destroy it.
  bool Shutdown();

  scoped_refptr<base::SingleThreadTaskRunner> GetTaskRunner() const;
  AudioLogFactory* audio_log_factory() const { return audio_log_factory_; }

 private:
  AudioManager(std::unique_ptr<AudioThread> audio_thread, AudioLogFactory* audio_log_factory);

  std::unique_ptr<AudioThread> audio_thread_;
  AudioLogFactory* const audio_log_factory_;
  bool shut_down_ = false;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_MANAGER_H_
