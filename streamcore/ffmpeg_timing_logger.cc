// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_timing_logger.h"

#include <atomic>

#include "base/check.h"
#include "base/files/file_util.h"
#include "base/logging.h"

namespace streamcore {

namespace {

std::atomic<bool> g_timing_logger_enabled{false};

}  // namespace

void InitializeFFmpegTimingLogger(const base::FilePath& path) {
  CHECK(!g_timing_logger_enabled.exchange(true)) << "FFmpeg timing logger initialised twice";
  // A path from the command line: an unwritable one costs the diagnostics,
  // never the run.
  if (!base::WriteFile(path, ""))
    LOG(ERROR) << "Cannot write FFmpeg timing statistics to " << path.value();
}

bool IsFFmpegTimingLoggerEnabled() {
  return g_timing_logger_enabled.load();
}

}  // namespace streamcore
