// Copyright Orvo Studio authors.
#include "modules/desktop_capture/x11/x11_shm_image.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cstdlib>
#include <cstring>

#include "base/logging.h"
#include "modules/desktop_capture/basic_desktop_frame.h"

namespace webrtc {
namespace {

// A frame over the shared pixels, only for the copy out of them.
class ShmView final : public DesktopFrame {
 public:
  ShmView(DesktopSize size, uint8_t* pixels)
      : DesktopFrame(size, size.width() * kBytesPerPixel, pixels) {}
};

}  // namespace

// static
std::unique_ptr<X11ShmImage> X11ShmImage::Create(xcb_connection_t* connection,
                                                 DesktopSize size) {
  if (size.is_empty()) {
    return nullptr;
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present) {
    return nullptr;
  }
  xcb_shm_query_version_reply_t* version =
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
  const bool has_fd_passing =
      version && (version->major_version > 1 ||
                  (version->major_version == 1 && version->minor_version >= 2));
  free(version);
  if (!has_fd_passing) {
    return nullptr;
  }
  const size_t bytes =
      static_cast<size_t>(size.width()) * size.height() * DesktopFrame::kBytesPerPixel;
  const int fd = memfd_create("orvo-x11-capture", MFD_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  const uint32_t segment = xcb_generate_id(connection);
  // xcb sends the descriptor and closes it: the mapping keeps the memory.
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 0));
  if (error) {
    free(error);
    munmap(mapping, bytes);
    return nullptr;
  }
  return std::unique_ptr<X11ShmImage>(
      new X11ShmImage(connection, size, segment, static_cast<uint8_t*>(mapping), bytes));
}

// static
std::string X11ShmImage::CheckPixelLayout(xcb_connection_t* connection, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    return "the server sends most-significant byte first";
  }
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == depth) {
      if (it.data->bits_per_pixel != 32) {
        return "depth " + std::to_string(depth) + " has " +
               std::to_string(it.data->bits_per_pixel) + " bits per pixel";
      }
      return std::string();
    }
  }
  return "depth " + std::to_string(depth) + " has no pixmap format";
}

X11ShmImage::X11ShmImage(xcb_connection_t* connection, DesktopSize size, uint32_t segment,
                         uint8_t* pixels, size_t bytes)
    : connection_(connection), size_(size), segment_(segment), pixels_(pixels), bytes_(bytes) {}

X11ShmImage::~X11ShmImage() {
  xcb_shm_detach(connection_, segment_);
  xcb_flush(connection_);
  munmap(pixels_, bytes_);
}

bool X11ShmImage::Read(xcb_drawable_t drawable, bool force_opaque) {
  xcb_generic_error_t* error = nullptr;
  xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
      connection_,
      xcb_shm_get_image(connection_, drawable, 0, 0, static_cast<uint16_t>(size_.width()),
                        static_cast<uint16_t>(size_.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                        segment_, 0),
      &error);
  free(reply);
  if (error) {
    VLOG(1) << "X11 image read of " << drawable << " failed with error "
            << static_cast<int>(error->error_code);
    free(error);
    return false;
  }
  if (!reply) {
    return false;
  }
  if (force_opaque) {
    // Whole pixels at a time so the compiler vectorises it: byte stores of
    // every fourth byte cost several milliseconds per 1080p frame.
    uint32_t* pixel = reinterpret_cast<uint32_t*>(pixels_);
    const size_t count = bytes_ / DesktopFrame::kBytesPerPixel;
    for (size_t i = 0; i < count; ++i) {
      pixel[i] |= 0xff000000u;
    }
  }
  return true;
}

std::unique_ptr<DesktopFrame> X11ShmImage::CopyFrame() const {
  return BasicDesktopFrame::CopyOf(ShmView(size_, pixels_));
}

}  // namespace webrtc
