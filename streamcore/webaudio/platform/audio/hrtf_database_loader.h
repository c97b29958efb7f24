// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_LOADER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_LOADER_H_

// Builds the HRTF database of one sample rate away from the render thread
// and shares it: at most one loader per rate exists at a time, and every
// listener and HRTF panner at that rate holds the same one.
//
// Guarantees: the render thread never waits for it (Database() only tries
// the lock). WaitForLoaderThreadCompletion() cannot hang: loading runs on a
// thread of the loader's own, never on the thread that waits.
// Threading: created, waited for and released on the main thread; the
// database is built on the loader's thread; Database() from any thread.
// Ownership: reference counted; the process-wide map does not own.

#include <memory>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/threading/thread.h"
#include "streamcore/webaudio/platform/audio/hrtf_database.h"

namespace blink {

class HRTFDatabaseLoader : public base::RefCountedThreadSafe<HRTFDatabaseLoader> {
 public:
  // The loader of `sample_rate`, started when it did not exist yet.
  static scoped_refptr<HRTFDatabaseLoader> CreateAndLoadAsynchronouslyIfNecessary(float sample_rate);

  HRTFDatabaseLoader(const HRTFDatabaseLoader&) = delete;
  HRTFDatabaseLoader& operator=(const HRTFDatabaseLoader&) = delete;

  // The database once built; null while loading or when the lock is busy.
  HRTFDatabase* Database();
  bool IsLoaded() { return Database() != nullptr; }
  // Returns once the load has finished; at once when it was already waited for.
  void WaitForLoaderThreadCompletion();

  float DatabaseSampleRate() const { return database_sample_rate_; }

 private:
  friend class base::RefCountedThreadSafe<HRTFDatabaseLoader>;
  explicit HRTFDatabaseLoader(float sample_rate);
  ~HRTFDatabaseLoader();

  void LoadAsynchronously();
  void LoadTask();

  base::Lock lock_;
  std::unique_ptr<HRTFDatabase> hrtf_database_;
  // Present from LoadAsynchronously() until waited for.
  std::unique_ptr<base::Thread> loader_thread_;
  const float database_sample_rate_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_LOADER_H_
