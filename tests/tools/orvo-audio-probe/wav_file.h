// Copyright Orvo Studio authors.
#ifndef TESTS_TOOLS_ORVO_AUDIO_PROBE_WAV_FILE_H_
#define TESTS_TOOLS_ORVO_AUDIO_PROBE_WAV_FILE_H_

// Planar float audio read from and written to RIFF WAVE files: reads 16-bit
// integer and 32-bit float PCM, writes 16-bit PCM (clipped).

#include <optional>
#include <string>
#include <vector>

namespace orvo_audio_probe {

struct WavAudio {
  int sample_rate = 0;
  std::vector<std::vector<float>> channels;
};

// Empty on an unreadable file or an unsupported format; `error` says why.
std::optional<WavAudio> ReadWav(const std::string& path, std::string* error);
bool WriteWav(const std::string& path, const WavAudio& audio);

}  // namespace orvo_audio_probe

#endif  // TESTS_TOOLS_ORVO_AUDIO_PROBE_WAV_FILE_H_
