// Copyright Orvo Studio authors.
#ifndef STREAMCORE_STREAMCORE_SWITCHES_H_
#define STREAMCORE_STREAMCORE_SWITCHES_H_

// Command-line switches read by the platform layer and the start-up road.

namespace streamcore::switches {

extern const char kDataPath[];
extern const char kDisableFeatures[];
extern const char kDisableFileLogging[];
extern const char kEnableFeatures[];
extern const char kEnableLogging[];
extern const char kFFmpegTimingStatsFile[];
extern const char kLogFile[];
extern const char kMojoPlatformChannelHandle[];
extern const char kPersistedDataPath[];
extern const char kProcessType[];
extern const char kTcpLocalAddr[];
// Pairs of URL prefix and marker, comma separated, of RTMP ingests that
// take a separate VOD audio track.
extern const char kVodCapableRtmpEndpoints[];
// Records a trace of the start-up into the file it names (JSON), until the
// main window is ready.
extern const char kTraceStartupFile[];
extern const char kUseFakeDeviceForMediaStream[];
extern const char kUseFileForFakeVideoCapture[];
extern const char kWaitForDebugger[];

// Values of kProcessType.
extern const char kVstScanProcess[];

}  // namespace streamcore::switches

#endif  // STREAMCORE_STREAMCORE_SWITCHES_H_
