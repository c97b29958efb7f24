// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/hrtf_database_loader.h"

#include <map>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/no_destructor.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread_restrictions.h"

namespace blink {

namespace {

// Not owning: a loader leaves the map when it is destroyed. Loaders are made
// and released on the main thread; the lock keeps a stray lookup elsewhere
// from reading a map being changed.
struct LoaderMap {
  base::Lock lock;
  std::map<double, HRTFDatabaseLoader*> loaders;
};

LoaderMap& GetLoaderMap() {
  static base::NoDestructor<LoaderMap> map;
  return *map;
}

}  // namespace

// static
scoped_refptr<HRTFDatabaseLoader> HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(float sample_rate) {
  LoaderMap& map = GetLoaderMap();
  scoped_refptr<HRTFDatabaseLoader> loader;
  {
    base::AutoLock locked(map.lock);
    auto it = map.loaders.find(sample_rate);
    if (it != map.loaders.end()) {
      return base::WrapRefCounted(it->second);
    }
    loader = base::WrapRefCounted(new HRTFDatabaseLoader(sample_rate));
    map.loaders[sample_rate] = loader.get();
  }
  loader->LoadAsynchronously();
  return loader;
}

HRTFDatabaseLoader::HRTFDatabaseLoader(float sample_rate) : database_sample_rate_(sample_rate) {}

HRTFDatabaseLoader::~HRTFDatabaseLoader() {
  {
    LoaderMap& map = GetLoaderMap();
    base::AutoLock locked(map.lock);
    map.loaders.erase(database_sample_rate_);
  }
  WaitForLoaderThreadCompletion();
}

void HRTFDatabaseLoader::LoadAsynchronously() {
  base::AutoLock locked(lock_);
  loader_thread_ = std::make_unique<base::Thread>("HRTFDatabaseLoader");
  CHECK(loader_thread_->Start()) << "LoadAsynchronously";
  loader_thread_->task_runner()->PostTask(FROM_HERE,
                                          base::BindOnce(&HRTFDatabaseLoader::LoadTask, base::Unretained(this)));
}

void HRTFDatabaseLoader::LoadTask() {
  base::AutoLock locked(lock_);
  hrtf_database_ = std::make_unique<HRTFDatabase>(database_sample_rate_);
}

HRTFDatabase* HRTFDatabaseLoader::Database() {
  if (!lock_.Try()) {
    return nullptr;
  }
  HRTFDatabase* database = hrtf_database_.get();
  lock_.Release();
  return database;
}

void HRTFDatabaseLoader::WaitForLoaderThreadCompletion() {
  std::unique_ptr<base::Thread> thread;
  {
    base::AutoLock locked(lock_);
    thread = std::move(loader_thread_);
  }
  if (!thread) {
    return;
  }
  // Waited for without holding `lock_`, which the load task takes.
  base::WaitableEvent done;
  thread->task_runner()->PostTask(FROM_HERE,
                                  base::BindOnce(&base::WaitableEvent::Signal, base::Unretained(&done)));
  base::ScopedAllowBaseSyncPrimitivesOutsideBlockingScope allow_wait;
  done.Wait();
  thread->Stop();
}

}  // namespace blink
