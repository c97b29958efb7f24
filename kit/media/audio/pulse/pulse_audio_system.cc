// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_audio_system.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/task/thread_pool.h"
#include "media/audio/pulse/pulse_devices.h"

namespace media {

PulseAudioSystem::PulseAudioSystem(base::TimeDelta timeout) : timeout_(timeout) {}

PulseAudioSystem::~PulseAudioSystem() = default;

void PulseAudioSystem::GetDeviceDescriptions(bool for_input,
                                             OnDeviceDescriptionsCallback on_descriptions) {
  base::ThreadPool::PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(
          [](base::TimeDelta timeout, bool for_input) {
            std::optional<PulseDevices> devices = QueryPulseDevices(timeout);
            if (!devices)
              return std::vector<AudioDeviceDescription>();
            return for_input ? devices->inputs : devices->outputs;
          },
          timeout_, for_input),
      std::move(on_descriptions));
}

void PulseAudioSystem::GetOutputStreamParameters(const std::string& device_id,
                                                 OnAudioParamsCallback on_params) {
  base::ThreadPool::PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(
          [](base::TimeDelta timeout, std::string device_id) -> std::optional<AudioParameters> {
            std::optional<PulseDevices> devices = QueryPulseDevices(timeout);
            if (!devices)
              return std::nullopt;
            auto it = devices->output_parameters.find(device_id);
            if (it == devices->output_parameters.end())
              return std::nullopt;
            return it->second;
          },
          timeout_, device_id),
      base::BindOnce(
          [](OnAudioParamsCallback on_params, std::optional<AudioParameters> params) {
            std::move(on_params).Run(params);
          },
          std::move(on_params)));
}

}  // namespace media
