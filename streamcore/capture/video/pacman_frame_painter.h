// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_PACMAN_FRAME_PAINTER_H_
#define STREAMCORE_CAPTURE_VIDEO_PACMAN_FRAME_PAINTER_H_

// Paints the fake camera's test picture: a filled sector that grows to a
// full disc about once a second, four gradient squares in the corners whose
// shade cycles every five seconds, and the running time with the frame
// number. Pan, tilt and zoom of the device state move and scale the
// picture, so a tester sees settings reach the device. Every pixel written
// lies inside the frame.
// Threading: the device's thread. Ownership: borrows the state, which the
// device owns and which outlives the painter.

#include <cstdint>

#include "base/time/time.h"
#include "streamcore/capture/video/fake_device_state.h"

namespace streamcore {

class PacmanFramePainter {
 public:
  enum class Format {
    kI420,  // The 8-bit luma plane.
    kN32,   // 32-bit B, G, R, A.
    kY16,   // 16-bit little-endian luma.
    kNV12,  // The 8-bit luma plane.
  };

  PacmanFramePainter(Format format, const FakeDeviceState* state);

  // `stride` is the target's row length in bytes; 0 means packed rows.
  void PaintFrame(base::TimeDelta elapsed, uint8_t* target, int stride = 0) const;

 private:
  void DrawPacman(base::TimeDelta elapsed, uint8_t* target, int stride) const;
  void DrawGradientSquares(base::TimeDelta elapsed, uint8_t* target, int stride) const;

  const Format format_;
  const FakeDeviceState* const state_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_PACMAN_FRAME_PAINTER_H_
