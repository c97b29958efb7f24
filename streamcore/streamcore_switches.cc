// Copyright Orvo Studio authors.
#include "streamcore/streamcore_switches.h"

namespace streamcore::switches {

// Where the installation's files live (logs, local state, crash data).
const char kDataPath[] = "data-path";
const char kDisableFeatures[] = "disable-features";
const char kDisableFileLogging[] = "disable-file-logging";
const char kEnableFeatures[] = "enable-features";
// Mirrors the log to the console.
const char kEnableLogging[] = "enable-logging";
const char kFFmpegTimingStatsFile[] = "ffmpeg-timing-stats-file";
// One named log file instead of the rotated series.
const char kLogFile[] = "log-file";
// The named IPC channel a child process connects to.
const char kMojoPlatformChannelHandle[] = "mojo-platform-channel-handle";
// Where the user's own files live (preferences, session, backups).
const char kPersistedDataPath[] = "persisted-data-path";
const char kProcessType[] = "type";
const char kTcpLocalAddr[] = "tcp-local-addr";
const char kVodCapableRtmpEndpoints[] = "vod-capable-rtmp-endpoints";
const char kTraceStartupFile[] = "trace-startup-file";
// Replaces the cameras by one fake device; its value is not read.
const char kUseFakeDeviceForMediaStream[] = "use-fake-device-for-media-stream";
// With the switch above: a Y4M or MJPEG file plays as the one camera.
const char kUseFileForFakeVideoCapture[] = "use-file-for-fake-video-capture";
const char kWaitForDebugger[] = "wait-for-debugger";

const char kVstScanProcess[] = "vst-scan";

}  // namespace streamcore::switches
