// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_TEST_PRIVATE_PULSE_SERVER_H_
#define MEDIA_AUDIO_PULSE_TEST_PRIVATE_PULSE_SERVER_H_

// A PulseAudio server of a test's own in a private runtime folder, with the
// modules the test loads (by default one null sink, "test_sink"); the
// process's PULSE_SERVER points at it while it lives. Stopped by its pid.
// Modules can be loaded and unloaded later with pactl.

#include <sys/types.h>

#include <string>
#include <vector>

namespace media::test {

class PrivatePulseServer {
 public:
  explicit PrivatePulseServer(std::vector<std::string> modules = {
                                  "module-null-sink sink_name=test_sink rate=48000"});
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;
  ~PrivatePulseServer();

  bool running() const;
  // Runs pactl with `arguments` against this server; its standard output,
  // or nothing when it failed.
  std::string Pactl(const std::string& arguments) const;
  const std::string& socket() const { return socket_; }

 private:
  std::string dir_;
  std::string socket_;
  pid_t pid_ = 0;
};

}  // namespace media::test

#endif  // MEDIA_AUDIO_PULSE_TEST_PRIVATE_PULSE_SERVER_H_
