// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_POWER_LINE_FREQUENCY_H_
#define STREAMCORE_CAPTURE_VIDEO_POWER_LINE_FREQUENCY_H_

// The mains frequency a camera's anti-flicker filter should assume. Lights
// flicker at twice the mains frequency; a camera set for the wrong one shows
// rolling bands under them.
//
// The country comes from the time zone: `TZ` when set (a zone name, with or
// without a leading colon), else /etc/localtime's link, looked up in the
// system's zone table. Any thread; reads files each call.

#include <string>

#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

// 60 in a country on 60 Hz mains, 50 elsewhere, 0 (let the device decide)
// when the time zone names no country.
int GetPowerLineFrequencyForLocation();

// The request's own frequency when it names 50 or 60, else the location's.
int GetPowerLineFrequency(const VideoCaptureParams& params);

// The ISO country code of the current time zone; empty when unknown.
std::string CountryCodeForCurrentTimeZone();

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_POWER_LINE_FREQUENCY_H_
