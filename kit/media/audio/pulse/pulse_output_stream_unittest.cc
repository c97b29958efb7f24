// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_output_stream.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"
#include "media/base/audio_bus.h"

extern char** environ;

// libpulse is not built with ThreadSanitizer: its internal locking is
// invisible to it and reads as races inside the library. Our own code's
// accesses stay checked.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libpulsecommon-16.1.so\nrace:libpulse.so.0\n";
}

namespace media {
namespace {

const AudioParameters kParams(AudioParameters::AUDIO_PCM_LOW_LATENCY, ChannelLayoutConfig::Stereo(), 48000, 480);

// A PulseAudio server of the test's own, with one null sink, in a private
// runtime folder; stopped by its pid.
class PrivatePulseServer {
 public:
  PrivatePulseServer() {
    char dir_template[] = "/tmp/orvo-pulse-XXXXXX";
    dir_ = mkdtemp(dir_template);
    socket_ = dir_ + "/native";
    const std::string sink = "module-null-sink sink_name=test_sink rate=48000";
    const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
    std::vector<std::string> args = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--disallow-exit", "--log-target=stderr", "--log-level=0",
                                     "-L", sink, "-L", native};
    std::vector<char*> argv;
    for (std::string& a : args) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      return;
    }
    setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    for (int i = 0; i < 100 && access(socket_.c_str(), F_OK) != 0; ++i) {
      usleep(50000);
    }
  }
  ~PrivatePulseServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    unsetenv("PULSE_SERVER");
    std::string command = "rm -rf '" + dir_ + "'";
    (void)system(command.c_str());
  }
  bool running() const { return pid_ > 0 && access(socket_.c_str(), F_OK) == 0; }

 private:
  std::string dir_;
  std::string socket_;
  pid_t pid_ = 0;
};

class CountingCallback : public AudioRendererSink::RenderCallback {
 public:
  int Render(base::TimeDelta, base::TimeTicks, const AudioGlitchInfo&, AudioBus* dest) override {
    EXPECT_EQ(dest->frames(), 480);
    EXPECT_EQ(dest->channels(), 2);
    for (int i = 0; i < dest->frames(); ++i) {
      dest->channel(0)[i] = dest->channel(1)[i] = 0.25f;
    }
    if (++renders_ == 20) {
      enough_.Signal();
    }
    return dest->frames();
  }
  void OnRenderError() override { ++errors_; }

  std::atomic<int> renders_{0};
  std::atomic<int> errors_{0};
  base::WaitableEvent enough_;
};

TEST(PulseAudioOutputStreamTest, PlaysOnAPrivateServer) {
  PrivatePulseServer server;
  ASSERT_TRUE(server.running());
  CountingCallback callback;
  std::unique_ptr<PulseAudioOutputStream> stream =
      PulseAudioOutputStream::Open("test_sink", kParams, &callback, base::Seconds(5));
  ASSERT_TRUE(stream);
  stream->Play();
  callback.enough_.Wait();
  stream->Pause();
  stream.reset();  // No callback after this.
  EXPECT_EQ(callback.errors_, 0);
}

TEST(PulseAudioOutputStreamTest, FailsWithoutAServerOrSink) {
  CountingCallback callback;
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  EXPECT_FALSE(PulseAudioOutputStream::Open("", kParams, &callback, base::Seconds(2)));
  unsetenv("PULSE_SERVER");
  PrivatePulseServer server;
  ASSERT_TRUE(server.running());
  EXPECT_FALSE(PulseAudioOutputStream::Open("no_such_sink", kParams, &callback, base::Seconds(5)));
  EXPECT_FALSE(PulseAudioOutputStream::Open("", AudioParameters(), &callback, base::Seconds(5)));
  EXPECT_EQ(callback.renders_, 0);
}

}  // namespace
}  // namespace media
