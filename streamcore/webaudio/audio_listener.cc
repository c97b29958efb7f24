// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_listener.h"

#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/panner_handler.h"

namespace blink {

namespace {
constexpr float kDefaults[AudioListener::kCount] = {0, 0, 0, 0, 0, -1, 0, 1, 0};
}  // namespace

AudioListener::AudioListener(BaseAudioContext& context) : context_(context) {
  for (int c = 0; c < kCount; ++c) {
    params_[c] = AudioParam::Create(
        context, static_cast<AudioParamHandler::AudioParamType>(AudioParamHandler::kParamTypeAudioListenerPositionX + c),
        kDefaults[c], AutomationRate::kAudio, AutomationRateMode::kVariable);
    last_values_[c] = kDefaults[c];
    values_[c].Allocate(DeferredTaskHandler::RenderQuantumFrames());
  }
}

AudioListener::~AudioListener() = default;

void AudioListener::SetComponents(Component first, float x, float y, float z, unsigned dirty_flags) {
  {
    base::AutoLock locked(listener_lock_);
    const double now = context_.currentTime();
    params_[first]->setValueAtTime(x, now);
    params_[first + 1]->setValueAtTime(y, now);
    params_[first + 2]->setValueAtTime(z, now);
  }
  MarkPannersAsDirty(dirty_flags);
}

void AudioListener::setPosition(float x, float y, float z) {
  // Moving changes both the angles and the distance to every source.
  SetComponents(kPositionX, x, y, z, PannerHandler::kAzimuthElevationDirty | PannerHandler::kDistanceConeGainDirty);
}

void AudioListener::setOrientation(float x, float y, float z) {
  SetComponents(kForwardX, x, y, z, PannerHandler::kAzimuthElevationDirty);
}

void AudioListener::SetUpVector(float x, float y, float z) {
  SetComponents(kUpX, x, y, z, PannerHandler::kAzimuthElevationDirty);
}

Vector3 AudioListener::CurrentVector(Component first) const {
  return {params_[first]->value(), params_[first + 1]->value(), params_[first + 2]->value()};
}

void AudioListener::AddPanner(PannerHandler& panner) {
  panners_.insert(&panner);
}

void AudioListener::RemovePanner(PannerHandler& panner) {
  panners_.erase(&panner);
}

bool AudioListener::HasPanner(const PannerHandler& panner) const {
  return panners_.count(const_cast<PannerHandler*>(&panner)) > 0;
}

void AudioListener::MarkPannersAsDirty(unsigned flags) {
  for (PannerHandler* panner : panners_) {
    panner->MarkPannerAsDirty(flags);
  }
}

void AudioListener::CreateAndLoadHRTFDatabaseLoader(float sample_rate) {
  if (!hrtf_database_loader_) {
    hrtf_database_loader_ = HRTFDatabaseLoader::CreateAndLoadAsynchronouslyIfNecessary(sample_rate);
  }
}

bool AudioListener::IsHRTFDatabaseLoaded() {
  return hrtf_database_loader_ && hrtf_database_loader_->IsLoaded();
}

void AudioListener::WaitForHRTFDatabaseLoaderThreadCompletion() {
  if (hrtf_database_loader_) {
    hrtf_database_loader_->WaitForLoaderThreadCompletion();
  }
}

void AudioListener::UpdateState() {
  if (!listener_lock_.Try()) {
    is_listener_dirty_.store(true, std::memory_order_relaxed);  // The main thread is changing it.
    return;
  }
  bool dirty = false;
  std::array<float, kCount> current;
  for (int c = 0; c < kCount; ++c) {
    current[c] = params_[c]->value();
    dirty = dirty || current[c] != last_values_[c];
  }
  is_listener_dirty_.store(dirty, std::memory_order_relaxed);
  if (dirty) {
    last_values_ = current;
  }
  listener_lock_.Release();
}

bool AudioListener::HasSampleAccurateValues() const {
  for (const auto& param : params_) {
    if (param->Handler().HasSampleAccurateValues()) {
      return true;
    }
  }
  return false;
}

bool AudioListener::IsAudioRate() const {
  for (const auto& param : params_) {
    if (param->Handler().GetAutomationRate() == AutomationRate::kAudio) {
      return true;
    }
  }
  return false;
}

const float* AudioListener::GetValues(Component c, unsigned frames_to_process) {
  const double now = context_.currentTime();
  if (now != last_update_time_) {
    last_update_time_ = now;
    for (int k = 0; k < kCount; ++k) {
      params_[k]->Handler().CalculateSampleAccurateValues(values_[k].Data(), frames_to_process);
    }
  }
  return values_[c].Data();
}

}  // namespace blink
