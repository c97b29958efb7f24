// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_CODECS_H_
#define MEDIA_BASE_VIDEO_CODECS_H_

// Video codecs and codec profiles. The numbers are part of stored settings
// and of the encoders' interface: never renumber.

#include <string>

namespace media {

enum class VideoCodec {
  kUnknown = 0,
  kH264 = 1,
  kVC1 = 2,
  kMPEG2 = 3,
  kMPEG4 = 4,
  kTheora = 5,
  kVP8 = 6,
  kVP9 = 7,
  kHEVC = 8,
  kDolbyVision = 9,
  kAV1 = 10,
};

enum VideoCodecProfile {
  VIDEO_CODEC_PROFILE_UNKNOWN = -1,
  H264PROFILE_BASELINE = 0,
  H264PROFILE_MAIN = 1,
  H264PROFILE_EXTENDED = 2,
  H264PROFILE_HIGH = 3,
  H264PROFILE_HIGH10PROFILE = 4,
  H264PROFILE_HIGH422PROFILE = 5,
  H264PROFILE_HIGH444PREDICTIVEPROFILE = 6,
  H264PROFILE_SCALABLEBASELINE = 7,
  H264PROFILE_SCALABLEHIGH = 8,
  H264PROFILE_STEREOHIGH = 9,
  H264PROFILE_MULTIVIEWHIGH = 10,
  VP8PROFILE_ANY = 11,
  VP9PROFILE_PROFILE0 = 12,
  VP9PROFILE_PROFILE1 = 13,
  VP9PROFILE_PROFILE2 = 14,
  VP9PROFILE_PROFILE3 = 15,
  HEVCPROFILE_MAIN = 16,
  HEVCPROFILE_MAIN10 = 17,
  HEVCPROFILE_MAIN_STILL_PICTURE = 18,
  DOLBYVISION_PROFILE0 = 19,
  DOLBYVISION_PROFILE4 = 20,
  DOLBYVISION_PROFILE5 = 21,
  DOLBYVISION_PROFILE7 = 22,
  THEORAPROFILE_ANY = 23,
  AV1PROFILE_PROFILE_MAIN = 24,
  AV1PROFILE_PROFILE_HIGH = 25,
  AV1PROFILE_PROFILE_PRO = 26,
};

// The short name of a codec ("h264", "hevc", "av1", ...; "unknown" for a
// value outside the list).
std::string GetCodecName(VideoCodec codec);
// "h264 high", "hevc main", ...
std::string GetProfileName(VideoCodecProfile profile);

// The codec a profile belongs to (kUnknown for VIDEO_CODEC_PROFILE_UNKNOWN).
VideoCodec VideoCodecProfileToVideoCodec(VideoCodecProfile profile);

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_CODECS_H_
