// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_

// The device factory the capture service uses for this process's command
// line: with `--use-fake-device-for-media-stream`, one fake camera
// "test123" offering 1920x1080 at 60 fps in MJPEG (painted into client
// buffers where it can be); without it the system's V4L2 cameras.

#include <memory>

#include "base/command_line.h"
#include "streamcore/capture/video/video_capture_device_factory.h"

namespace streamcore {

// Null for `--use-file-for-fake-video-capture`: a file cannot be played as
// a camera yet.
std::unique_ptr<VideoCaptureDeviceFactory> CreateVideoCaptureDeviceFactoryForSwitches(
    const base::CommandLine& command_line);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_
