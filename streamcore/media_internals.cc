// Copyright Orvo Studio authors.
#include "streamcore/media_internals.h"

#include "base/logging.h"
#include "media/base/audio_parameters.h"

namespace streamcore {

namespace {

class AudioLogImpl final : public media::AudioLog {
 public:
  void OnCreated(const media::AudioParameters& params, const std::string& device_id) override {
    LOG(INFO) << "Created audio log for deviceID: " << device_id << " params: " << params.AsHumanReadableString();
  }
  void OnStarted() override {}
  void OnStopped() override {}
  void OnClosed() override {}
  void OnError() override { LOG(INFO) << "An audio error occurred"; }
  void OnSetVolume(double volume) override { LOG(INFO) << "Volume changed to " << volume; }
  void OnProcessingStateChanged(const std::string& message) override {
    LOG(INFO) << "processing state " << message;
  }
  void OnLogMessage(const std::string& message) override { LOG(INFO) << message; }
};

}  // namespace

// static
MediaInternals* MediaInternals::GetInstance() {
  // Audio threads may still log while the process ends: never destroyed.
  static MediaInternals* instance = new MediaInternals();
  return instance;
}

std::unique_ptr<media::AudioLog> MediaInternals::CreateAudioLog(AudioComponent, int) {
  return std::make_unique<AudioLogImpl>();
}

}  // namespace streamcore
