// Copyright Orvo Studio authors.
#include "streamcore/audio_service.h"

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/no_destructor.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "media/audio/audio_system.h"
#include "media/audio/pulse/pulse_audio_system.h"
#include "services/audio/stream_factory.h"

namespace streamcore {

namespace {

bool g_audio_service_started = false;

// The service's stream factory: one per process, never destroyed, so bound
// receivers can never outlive it.
audio::StreamFactory& ServiceStreamFactory() {
  static base::NoDestructor<audio::StreamFactory> factory;
  return *factory;
}

struct Connection {
  base::Lock lock;
  scoped_refptr<base::SequencedTaskRunner> task_runner;  // Set by the first GetAudioService().
};

Connection& GetConnection() {
  static base::NoDestructor<Connection> connection;
  return *connection;
}

void BindStreamFactory(scoped_refptr<audio::StreamFactoryReceiver> receiver) {
  receiver->Bind(&ServiceStreamFactory());
}

void BindStreamFactoryFromAnySequence(scoped_refptr<audio::StreamFactoryReceiver> receiver) {
  scoped_refptr<base::SequencedTaskRunner> runner;
  {
    base::AutoLock locked(GetConnection().lock);
    runner = GetConnection().task_runner;
  }
  if (!runner || runner->RunsTasksInCurrentSequence()) {
    BindStreamFactory(std::move(receiver));
    return;
  }
  runner->PostTask(FROM_HERE, base::BindOnce(&BindStreamFactory, std::move(receiver)));
}

}  // namespace

void GetAudioService() {
  if (!g_audio_service_started && base::SequencedTaskRunner::HasCurrentDefault()) {
    base::AutoLock locked(GetConnection().lock);
    GetConnection().task_runner = base::SequencedTaskRunner::GetCurrentDefault();
  }
  g_audio_service_started = true;
}

bool IsAudioServiceStarted() {
  return g_audio_service_started;
}

std::unique_ptr<media::AudioSystem> CreateAudioSystemForAudioService() {
  return std::make_unique<media::PulseAudioSystem>();
}

AudioStreamFactoryBinder GetAudioServiceStreamFactoryBinder() {
  return base::BindRepeating(&BindStreamFactoryFromAnySequence);
}

}  // namespace streamcore
