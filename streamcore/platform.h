// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PLATFORM_H_
#define STREAMCORE_PLATFORM_H_

// The process-wide platform object: every part of the system takes the main
// and IO task runners, the data and configuration paths and the process-wide
// services (audio, tracing, the REST API, the updater) from it.
//
// The start-up runner makes exactly one and drives it through:
//   EarlyInit (current; the main thread runs a task queue on a UI pump)
//   -> InitThreads ("io_thread" and the worker pool)
//   -> (the single-instance lock is held) InitLogFiles
//   -> MigrateUserDataToDocuments -> MaybeInitUpdater -> InitTracing
//   -> (the session calls InitAudio once)
//   -> StopIOThread -> Shutdown -> destructor.
// The worker pool and the stored main task runner outlive the object: other
// threads may still hold them while the process ends.
//
// Guarantees: an operation used out of order stops the process with a check
// naming the violated condition; there is no recoverable error path.
// Threading: everything but the task-runner and path getters runs on the
// main thread (the thread that ran EarlyInit). GetMainThreadTaskRunner(),
// GetIOTaskRunner(), GetDataPath() and GetDocumentPath() may be called from
// any thread.
// Ownership: the object owns the main thread's sequence manager and task
// queue and the services it creates; the runner owns the object.

#include <memory>

#include "base/files/file_path.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"
#include "streamcore/user_data_migration.h"

namespace blink {
class AudioContext;
}

namespace media {
class AudioManager;
class AudioSystem;
}  // namespace media

namespace streamcore {

class APIService;
class TraceManager;

namespace updater {
class BrowserUpdaterClient;
}

class Platform {
 public:
  Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  // Stops being current and destroys what Shutdown() has not.
  virtual ~Platform();

  // Runs the early initialisation (feature list, main thread name, IPC core,
  // logging, the main thread's task queue, ...) and makes `platform` current.
  // Once, first, on the thread that becomes the main thread. Logging goes to
  // the --log-file file, or to standard error only until InitLogFiles().
  static void EarlyInit(Platform* platform);
  // Starts the rotated log files of the data directory, unless --log-file
  // named one: turns a crashed run's logs into crash logs and rotates at
  // exit. Once this process holds the data directory's single-instance lock
  // (a launch that hands over never touches the owner's files); after
  // EarlyInit, on the main thread.
  static void InitLogFiles();
  // The current platform object; stops the process when there is none.
  static Platform* Current();
  // Stores the main thread's task runner, starts "io_thread" and, unless the
  // process has one already, the worker pool "streamcore".
  static void InitThreads();
  // Starts the in-process audio service's task runner and the audio system.
  // Once, after EarlyInit, on the main thread.
  static void InitAudio();
  // Initialises tracing and makes the trace manager. After InitThreads.
  static void InitTracing();
  // Stops and destroys "io_thread". After InitThreads.
  static void StopIOThread();
  // Installs the updater and registers the application with it, where the
  // system has one.
  static void MaybeInitUpdater();

  // The data directory: --data-path, else ORVO_DIR_USER_DATA; created when
  // missing. An unusable data path stops the process: nothing of the
  // application can run without it.
  static base::FilePath GetDataPath();
  // The configuration directory of this run (the data path until the
  // user-data migration selected another).
  static base::FilePath GetDocumentPath();
  // Decides, once per process, where the user's own files live this run.
  static UserDataMigrationResult MigrateUserDataToDocuments();

  // The main thread's task runner; before InitThreads the process stops.
  scoped_refptr<base::SingleThreadTaskRunner> GetMainThreadTaskRunner();
  // The task runner of "io_thread"; null when the thread is not running,
  // and before InitThreads the process stops.
  scoped_refptr<base::SingleThreadTaskRunner> GetIOTaskRunner();
  // Made on first call (or by InitAudio).
  media::AudioManager* GetAudioManager();
  // Before InitAudio the process stops.
  media::AudioSystem* GetAudioSystem();
  // The process-wide Web Audio context at 48000 Hz, made on first call.
  // Main thread only.
  blink::AudioContext* GetAudioContext();
  // Before InitTracing the process stops.
  TraceManager* GetTraceManager();
  // Made on first call.
  scoped_refptr<APIService> GetAPIService();
  // The updater's client; null where the system has no updater.
  scoped_refptr<updater::BrowserUpdaterClient> GetUpdaterClient();

  // Destroys everything the object made (services, then the main task queue
  // and sequence manager). The object stays current; only the destructor may
  // follow.
  void Shutdown();

 private:
  class Core;

  Core* core();

  bool init_audio_done_ = false;
  std::unique_ptr<Core> impl_;
};

// Whether the calling thread ran EarlyInit.
bool IsMainThread();

// False in the application; true in test programs that say so, which then
// skip work that needs the whole application around them.
bool IsInTest();
void SetIsInTestForTesting(bool in_test);

}  // namespace streamcore

#endif  // STREAMCORE_PLATFORM_H_
