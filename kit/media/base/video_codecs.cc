// Copyright Orvo Studio authors.
#include "media/base/video_codecs.h"

namespace media {

std::string GetCodecName(VideoCodec codec) {
  switch (codec) {
    case VideoCodec::kUnknown: return "unknown";
    case VideoCodec::kH264: return "h264";
    case VideoCodec::kVC1: return "vc1";
    case VideoCodec::kMPEG2: return "mpeg2video";
    case VideoCodec::kMPEG4: return "mpeg4";
    case VideoCodec::kTheora: return "theora";
    case VideoCodec::kVP8: return "vp8";
    case VideoCodec::kVP9: return "vp9";
    case VideoCodec::kHEVC: return "hevc";
    case VideoCodec::kDolbyVision: return "dolbyvision";
    case VideoCodec::kAV1: return "av1";
  }
  return "unknown";
}

std::string GetProfileName(VideoCodecProfile profile) {
  switch (profile) {
    case VIDEO_CODEC_PROFILE_UNKNOWN: return "unknown";
    case H264PROFILE_BASELINE: return "h264 baseline";
    case H264PROFILE_MAIN: return "h264 main";
    case H264PROFILE_EXTENDED: return "h264 extended";
    case H264PROFILE_HIGH: return "h264 high";
    case H264PROFILE_HIGH10PROFILE: return "h264 high 10";
    case H264PROFILE_HIGH422PROFILE: return "h264 high 4:2:2";
    case H264PROFILE_HIGH444PREDICTIVEPROFILE: return "h264 high 4:4:4 predictive";
    case H264PROFILE_SCALABLEBASELINE: return "h264 scalable baseline";
    case H264PROFILE_SCALABLEHIGH: return "h264 scalable high";
    case H264PROFILE_STEREOHIGH: return "h264 stereo high";
    case H264PROFILE_MULTIVIEWHIGH: return "h264 multiview high";
    case HEVCPROFILE_MAIN: return "hevc main";
    case HEVCPROFILE_MAIN10: return "hevc main 10";
    case HEVCPROFILE_MAIN_STILL_PICTURE: return "hevc main still-picture";
    case AV1PROFILE_PROFILE_MAIN: return "av1 profile main";
    case AV1PROFILE_PROFILE_HIGH: return "av1 profile high";
    case AV1PROFILE_PROFILE_PRO: return "av1 profile pro";
    default: return "other";
  }
}

VideoCodec VideoCodecProfileToVideoCodec(VideoCodecProfile profile) {
  if (profile >= H264PROFILE_BASELINE && profile <= H264PROFILE_MULTIVIEWHIGH)
    return VideoCodec::kH264;
  if (profile == VP8PROFILE_ANY)
    return VideoCodec::kVP8;
  if (profile >= VP9PROFILE_PROFILE0 && profile <= VP9PROFILE_PROFILE3)
    return VideoCodec::kVP9;
  if (profile >= HEVCPROFILE_MAIN && profile <= HEVCPROFILE_MAIN_STILL_PICTURE)
    return VideoCodec::kHEVC;
  if (profile >= DOLBYVISION_PROFILE0 && profile <= DOLBYVISION_PROFILE7)
    return VideoCodec::kDolbyVision;
  if (profile == THEORAPROFILE_ANY)
    return VideoCodec::kTheora;
  if (profile >= AV1PROFILE_PROFILE_MAIN && profile <= AV1PROFILE_PROFILE_PRO)
    return VideoCodec::kAV1;
  return VideoCodec::kUnknown;
}

}  // namespace media
