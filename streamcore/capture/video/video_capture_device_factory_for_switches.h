// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_

// The device factory the capture service uses for this process's command
// line: with `--use-fake-device-for-media-stream`, one fake camera
// "test123" offering 1920x1080 at 60 fps in MJPEG (painted into client
// buffers where it can be); without it the system's cameras.

#include <memory>

#include "base/command_line.h"
#include "streamcore/capture/video/video_capture_device_factory.h"

namespace streamcore {

// Null when no factory serves this command line: neither the file-backed
// fake camera nor the system's cameras can be opened by this build yet.
std::unique_ptr<VideoCaptureDeviceFactory> CreateVideoCaptureDeviceFactoryForSwitches(
    const base::CommandLine& command_line);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_FOR_SWITCHES_H_
