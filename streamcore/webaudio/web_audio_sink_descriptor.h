// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WEB_AUDIO_SINK_DESCRIPTOR_H_
#define STREAMCORE_WEBAUDIO_WEB_AUDIO_SINK_DESCRIPTOR_H_

// The output sink of an audio context: an audible device named by its sink id
// (empty means the default output device), or silence, which renders without
// any output device.

#include <cstdint>
#include <string>

namespace blink {

class WebAudioSinkDescriptor {
 public:
  enum AudioSinkType : int32_t { kAudible = 0, kSilent = 1 };

  WebAudioSinkDescriptor() = default;
  WebAudioSinkDescriptor(AudioSinkType type, std::string sink_id) : type_(type), sink_id_(std::move(sink_id)) {}
  static WebAudioSinkDescriptor Silent() { return WebAudioSinkDescriptor(kSilent, std::string()); }
  static WebAudioSinkDescriptor Audible(std::string sink_id) {
    return WebAudioSinkDescriptor(kAudible, std::move(sink_id));
  }

  AudioSinkType Type() const { return type_; }
  const std::string& SinkId() const { return sink_id_; }

  friend bool operator==(const WebAudioSinkDescriptor&, const WebAudioSinkDescriptor&) = default;

 private:
  AudioSinkType type_ = kAudible;
  std::string sink_id_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_WEB_AUDIO_SINK_DESCRIPTOR_H_
