// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIRTUAL_CAMERA_FRAME_TRANSPORT_H_
#define STREAMCORE_VIRTUAL_CAMERA_FRAME_TRANSPORT_H_

// Feeds the virtual camera device's sink stream from the application: the
// producer end of the device socket. Finds the device (its socket answers,
// the peer is our own user and its model string is one we speak), sets the
// sink's frame duration, starts the sink, and then publishes NV12 frames:
// each is copied into one of the transport's shared buffers, which is
// announced to the device once and named by id afterwards. The device holds
// at most eight frames; a frame that finds no credit is dropped and counted,
// and a sink that stays full for half a second is closed and found again
// before the next frame (the device may have republished it).
//
// Discovery runs at most once a second while no sink is held, however often
// frames ask for it.
//
// Threading: one sequence (the virtual camera thread); `clock` outlives it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace base {
class TickClock;
}

namespace streamcore {

// A read-only view of an NV12 frame: a luma plane of width x height and an
// interleaved chroma plane of half the height.
struct VirtualCameraNV12Frame {
  int width = 0;
  int height = 0;
  const uint8_t* luma = nullptr;
  size_t luma_stride = 0;
  const uint8_t* chroma = nullptr;
  size_t chroma_stride = 0;
};

class VirtualCameraFrameTransport {
 public:
  enum class Status { kUnavailable, kIncompatible, kReady };
  enum class PublishResult {
    kPublished,              // Sent, or dropped at a full sink queue.
    kFrameRejected,          // The frame or its rate cannot be published.
    kTransportUnavailable,   // No sink could be reached.
    kTransportIncompatible,  // The device speaks another protocol.
  };

  VirtualCameraFrameTransport(base::FilePath socket_path, const base::TickClock* clock);
  VirtualCameraFrameTransport(const VirtualCameraFrameTransport&) = delete;
  VirtualCameraFrameTransport& operator=(const VirtualCameraFrameTransport&) = delete;
  // Stops the sink stream when it was started.
  ~VirtualCameraFrameTransport();

  // Runs discovery (throttled) when no sink is held and tells where it stands.
  Status status();

  PublishResult Publish(const VirtualCameraNV12Frame& frame, base::TimeTicks host_time,
                        double frame_rate);

  uint64_t dropped_frames() const { return dropped_frames_; }
  uint64_t last_sequence_number() const { return sequence_number_; }

 private:
  struct Slot {
    scoped_refptr<gfx::SharedPixelBuffer> buffer;
    bool announced = false;
    bool with_device = false;
  };

  void DiscoverThrottled();
  void Discover();
  bool EnsureStreamStarted(int64_t duration_value, int32_t timescale);
  void CloseSink();
  // Takes back the buffers the device has released; false when the device
  // closed the connection.
  bool DrainReleases();
  // Gives back the credit of a buffer the device released in `packet`.
  void TakeBack(std::span<const uint8_t> packet);
  bool Send(const void* message, size_t size, int fd = -1);
  std::optional<std::vector<uint8_t>> ReceiveOfType(uint32_t type);
  std::optional<int32_t> ReceiveStatus();
  Slot* FreeSlot(const VirtualCameraNV12Frame& frame);

  const base::FilePath socket_path_;
  const base::TickClock* const clock_;
  base::ScopedFD connection_;
  Status status_ = Status::kUnavailable;
  std::optional<base::TimeTicks> last_discovery_;
  bool stream_started_ = false;
  int64_t configured_duration_value_ = 0;
  uint32_t credits_ = 0;
  std::optional<base::TimeTicks> full_since_;
  std::vector<Slot> slots_;
  uint32_t next_buffer_id_ = 1;
  uint64_t sequence_number_ = 0;
  uint64_t dropped_frames_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_VIRTUAL_CAMERA_FRAME_TRANSPORT_H_
