// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_READY_FRAME_IN_BUFFER_H_
#define STREAMCORE_CAPTURE_VIDEO_READY_FRAME_IN_BUFFER_H_

// One captured frame ready in a pool buffer, handed to the frame receiver.
// While it lives, its read permission keeps the buffer from being reused.
// Move-only; destroying it drops the recording, then the info, and gives the
// buffer back last.

#include <memory>

#include "streamcore/capture/video/format_chain_frame_recording.h"
#include "streamcore/capture/video/scoped_buffer_pool_reservation.h"
#include "streamcore/capture/video/video_frame_info.h"

namespace streamcore {

struct ReadyFrameInBuffer {
  ReadyFrameInBuffer() = default;
  ReadyFrameInBuffer(int buffer_id,
                     int frame_feedback_id,
                     std::unique_ptr<ScopedBufferAccessPermission> buffer_read_permission,
                     std::unique_ptr<VideoFrameInfo> frame_info)
      : buffer_id(buffer_id),
        frame_feedback_id(frame_feedback_id),
        buffer_read_permission(std::move(buffer_read_permission)),
        frame_info(std::move(frame_info)) {}
  ReadyFrameInBuffer(ReadyFrameInBuffer&&) = default;
  ReadyFrameInBuffer& operator=(ReadyFrameInBuffer&&) = default;

  // Members in this order so that destruction releases the buffer last.
  int buffer_id = -1;
  int frame_feedback_id = 0;
  std::unique_ptr<ScopedBufferAccessPermission> buffer_read_permission;
  std::unique_ptr<VideoFrameInfo> frame_info;
  std::unique_ptr<FormatChainFrameRecording> format_chain_recording;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_READY_FRAME_IN_BUFFER_H_
