// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FRAME_RECEIVER_H_
#define STREAMCORE_CAPTURE_VIDEO_FRAME_RECEIVER_H_

// The interface through which a capture device's client hands frames and
// device events on to the frame pipeline.
//
// Only its destruction exists: it is told of no buffers, frames, drops,
// errors or status yet.
//
// Threading: called on the capture device's sequence.
// Ownership: owned by the VideoCaptureDeviceClient that feeds it.

namespace streamcore {

class VideoFrameReceiver {
 public:
  VideoFrameReceiver() = default;
  VideoFrameReceiver(const VideoFrameReceiver&) = delete;
  VideoFrameReceiver& operator=(const VideoFrameReceiver&) = delete;
  virtual ~VideoFrameReceiver() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FRAME_RECEIVER_H_
