// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURED_VIDEO_FRAME_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURED_VIDEO_FRAME_H_

// One captured frame as consumers read it: the frame's description and its
// bytes in the mapped pool buffer. While it lives the pool buffer is held
// for reading and stays mapped; it may be released on any thread.
// Immutable once published; shared by every consumer of the device.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "streamcore/capture/video/scoped_buffer_pool_reservation.h"
#include "streamcore/capture/video/video_frame_info.h"

namespace streamcore {

struct CapturedVideoFrame {
  VideoFrameInfo info;
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Keeps the buffer's mapping alive; declared before the permission so the
  // buffer goes back to the pool before it is unmapped.
  std::shared_ptr<const void> mapping;
  std::unique_ptr<ScopedBufferAccessPermission> read_permission;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURED_VIDEO_FRAME_H_
