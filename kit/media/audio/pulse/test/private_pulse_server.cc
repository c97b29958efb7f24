// Copyright Orvo Studio authors.
#include "media/audio/pulse/test/private_pulse_server.h"

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// libpulse is not built with ThreadSanitizer: its internal locking is
// invisible to it and reads as races inside the library. Our own code's
// accesses stay checked. Every test that talks to the server links this.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libpulsecommon-16.1.so\nrace:libpulse.so.0\n";
}

namespace media::test {

PrivatePulseServer::PrivatePulseServer(std::vector<std::string> modules) {
  char dir_template[] = "/tmp/orvo-pulse-XXXXXX";
  dir_ = mkdtemp(dir_template);
  socket_ = dir_ + "/native";
  std::vector<std::string> args = {"pulseaudio",      "-n",
                                   "--daemonize=no",  "--exit-idle-time=-1",
                                   "--disallow-exit", "--log-target=stderr",
                                   "--log-level=0"};
  modules.push_back("module-native-protocol-unix auth-anonymous=1 socket=" + socket_);
  for (std::string& module : modules) {
    args.push_back("-L");
    args.push_back(module);
  }
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("HOME", dir_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    return;
  }
  setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
  for (int i = 0; i < 100 && access(socket_.c_str(), F_OK) != 0; ++i)
    usleep(50000);
}

PrivatePulseServer::~PrivatePulseServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  unsetenv("PULSE_SERVER");
  std::string command = "rm -rf '" + dir_ + "'";
  (void)system(command.c_str());
}

bool PrivatePulseServer::running() const {
  return pid_ > 0 && access(socket_.c_str(), F_OK) == 0;
}

std::string PrivatePulseServer::Pactl(const std::string& arguments) const {
  const std::string command = "pactl --server=unix:" + socket_ + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return {};
  std::string output;
  char buffer[512];
  size_t read;
  while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    output.append(buffer, read);
  pclose(pipe);
  return output;
}

}  // namespace media::test
