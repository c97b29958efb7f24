// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_X11_X11_SHM_IMAGE_H_
#define MODULES_DESKTOP_CAPTURE_X11_X11_SHM_IMAGE_H_

// An X connection's view of one memfd shared with the server through MIT-SHM,
// sized for one image, into which a drawable's pixels are read without
// passing through the socket.
//
// Threading: used on the thread that owns `connection`.
// Ownership: owns the mapping and the server segment; borrows `connection`,
// which must outlive it.

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "modules/desktop_capture/desktop_frame.h"
#include "modules/desktop_capture/desktop_size.h"

namespace webrtc {

class X11ShmImage {
 public:
  // Null when the connection lacks MIT-SHM 1.2 (descriptor passing) or the
  // memory cannot be made.
  static std::unique_ptr<X11ShmImage> Create(xcb_connection_t* connection, DesktopSize size);

  // An empty string when drawables of `depth` are 32-bit little-endian
  // BGRx/BGRA in memory; otherwise why not (capture reports it rather than
  // misreading the pixels).
  static std::string CheckPixelLayout(xcb_connection_t* connection, uint8_t depth);

  X11ShmImage(const X11ShmImage&) = delete;
  X11ShmImage& operator=(const X11ShmImage&) = delete;
  ~X11ShmImage();

  const DesktopSize& size() const { return size_; }

  // Reads the top-left size() pixels of `drawable`. False when the server
  // refuses (the drawable is gone or smaller). With `force_opaque` the
  // fourth byte becomes 0xff: depth-24 drawables leave it undefined.
  bool Read(xcb_drawable_t drawable, bool force_opaque);

  // A packed copy of the last Read(), which the caller may keep.
  std::unique_ptr<DesktopFrame> CopyFrame() const;

 private:
  X11ShmImage(xcb_connection_t* connection, DesktopSize size, uint32_t segment,
              uint8_t* pixels, size_t bytes);

  xcb_connection_t* const connection_;
  const DesktopSize size_;
  const uint32_t segment_;
  uint8_t* const pixels_;
  const size_t bytes_;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_X11_X11_SHM_IMAGE_H_
