// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_tcp.h"

#include <atomic>

#include "base/logging.h"

namespace streamcore {

namespace {

std::atomic<FFmpegTCPBackend> g_backend{FFmpegTCPBackend::kDefault};
std::atomic<bool> g_record_timing{false};

}  // namespace

void InitializeFFmpegTCP(FFmpegTCPBackend backend, bool record_timing) {
  if (backend == FFmpegTCPBackend::kApplication && !record_timing) {
    LOG(WARNING) << "Binding a chosen local address is not supported on this build; "
                    "connections use the system's choice.";
  }
  g_backend.store(backend);
  g_record_timing.store(record_timing);
}

FFmpegTCPBackend GetFFmpegTCPBackend() {
  return g_backend.load();
}

bool IsFFmpegTCPTimingRecorded() {
  return g_record_timing.load();
}

}  // namespace streamcore
