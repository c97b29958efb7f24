// Copyright Orvo Studio authors.
#include "tests/tools/orvo-audio-probe/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orvo_audio_probe {
namespace {

constexpr size_t kMaxBytes = size_t{1} << 30;

uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::optional<WavAudio> ReadWav(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open the file";
    return std::nullopt;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.size() > kMaxBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  int format = 0, channels = 0, bits = 0;
  WavAudio audio;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = U32(&bytes[at + 4]);
    const size_t body = at + 8;
    if (size > bytes.size() - body) {
      *error = "truncated chunk";
      return std::nullopt;
    }
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&bytes[body]);
      channels = U16(&bytes[body + 2]);
      audio.sample_rate = static_cast<int>(U32(&bytes[body + 4]));
      bits = U16(&bytes[body + 14]);
      if (format == 0xfffe && size >= 26) {
        format = U16(&bytes[body + 24]);  // The extensible format's sub-format.
      }
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      const bool pcm16 = format == 1 && bits == 16;
      const bool float32 = format == 3 && bits == 32;
      if (channels < 1 || channels > 32 || (!pcm16 && !float32)) {
        *error = "only 16-bit integer and 32-bit float PCM are read";
        return std::nullopt;
      }
      const size_t sample_bytes = bits / 8;
      const size_t frames = size / (sample_bytes * channels);
      audio.channels.assign(channels, std::vector<float>(frames));
      for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
          const unsigned char* p = &bytes[body + (f * channels + c) * sample_bytes];
          if (pcm16) {
            audio.channels[c][f] = static_cast<int16_t>(U16(p)) / 32768.0f;
          } else {
            uint32_t raw = U32(p);
            std::memcpy(&audio.channels[c][f], &raw, 4);
          }
        }
      }
      return audio;
    }
    at = body + size + (size & 1);
  }
  *error = "no audio data";
  return std::nullopt;
}

bool WriteWav(const std::string& path, const WavAudio& audio) {
  const uint16_t channels = static_cast<uint16_t>(audio.channels.size());
  const size_t frames = channels ? audio.channels[0].size() : 0;
  const uint32_t data_bytes = static_cast<uint32_t>(frames * channels * 2);
  std::string out = "RIFF";
  Put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(audio.sample_rate));
  Put32(out, static_cast<uint32_t>(audio.sample_rate) * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, data_bytes);
  for (size_t f = 0; f < frames; ++f) {
    for (uint16_t c = 0; c < channels; ++c) {
      const float clipped = std::clamp(audio.channels[c][f], -1.0f, 32767.0f / 32768.0f);
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32768.0f))));
    }
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace orvo_audio_probe
