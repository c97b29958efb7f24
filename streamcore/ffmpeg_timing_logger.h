// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_TIMING_LOGGER_H_
#define STREAMCORE_FFMPEG_TIMING_LOGGER_H_

// The muxer timing log of --ffmpeg-timing-stats-file: one process-wide file
// of timing records of the muxers and their TCP connections.
//
// Starts the log (the file is created, or emptied when it exists) and
// answers whether it runs; it writes no records yet.
//
// Threading: InitializeFFmpegTimingLogger() on the main thread during early
// start-up; the query from any thread.

#include "base/files/file_path.h"

namespace streamcore {

// At most once per process: a second call stops the process.
void InitializeFFmpegTimingLogger(const base::FilePath& path);
bool IsFFmpegTimingLoggerEnabled();

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_TIMING_LOGGER_H_
