// Copyright Orvo Studio authors.
#include "streamcore/capture/video/shared_memory_buffer_tracker.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "streamcore/capture/video/capture_frame_layout.h"

namespace streamcore {

namespace {

class MappedHandle : public VideoCaptureBufferHandle {
 public:
  MappedHandle(uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t mapped_size() const override { return data_ ? size_ : 0; }
  uint8_t* data() const override { return data_; }
  const uint8_t* const_data() const override { return data_; }

 private:
  uint8_t* const data_;
  const size_t size_;
};

// Rows of each plane for the formats that may come with strides.
std::vector<size_t> PlaneRows(media::VideoPixelFormat format, int height) {
  const size_t rows = static_cast<size_t>(height);
  const size_t half = (rows + 1) / 2;
  switch (format) {
    case media::PIXEL_FORMAT_I420:
    case media::PIXEL_FORMAT_YV12:
      return {rows, half, half};
    case media::PIXEL_FORMAT_NV12:
    case media::PIXEL_FORMAT_NV21:
      return {rows, half};
    case media::PIXEL_FORMAT_ARGB:
    case media::PIXEL_FORMAT_XRGB:
    case media::PIXEL_FORMAT_ABGR:
    case media::PIXEL_FORMAT_XBGR:
    case media::PIXEL_FORMAT_YUY2:
    case media::PIXEL_FORMAT_UYVY:
    case media::PIXEL_FORMAT_Y16:
    case media::PIXEL_FORMAT_RGB24:
      return {rows};
    default:
      return {};
  }
}

}  // namespace

SharedMemoryBufferTracker::SharedMemoryBufferTracker(bool strict_pixel_format)
    : strict_pixel_format_(strict_pixel_format) {}

SharedMemoryBufferTracker::~SharedMemoryBufferTracker() {
  Unmap();
}

// static
size_t SharedMemoryBufferTracker::RequiredBytes(const gfx::Size& dimensions,
                                                media::VideoPixelFormat format,
                                                const std::optional<PlaneStrides>& strides) {
  if (!strides)
    return VideoCaptureFrameAllocationSize(format, dimensions);
  size_t bytes = 0;
  const auto rows = PlaneRows(format, dimensions.height());
  for (size_t plane = 0; plane < rows.size() && plane < 4; ++plane)
    bytes += size_t{strides->stride_by_plane[plane]} * rows[plane];
  return bytes;
}

bool SharedMemoryBufferTracker::Init(const gfx::Size& dimensions,
                                     media::VideoPixelFormat format,
                                     const std::optional<PlaneStrides>& strides) {
  Unmap();
  fd_.reset();
  size_ = 0;
  pixel_format_ = format;
  const size_t bytes = RequiredBytes(dimensions, format, strides);
  if (bytes == 0)
    return false;
  base::ScopedFD fd(memfd_create("orvo-capture-buffer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (!fd.is_valid() || HANDLE_EINTR(ftruncate(fd.get(), static_cast<off_t>(bytes))) != 0 ||
      fcntl(fd.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    PLOG(ERROR) << "Could not make a " << bytes << "-byte capture buffer";
    return false;
  }
  fd_ = std::move(fd);
  size_ = bytes;
  return true;
}

bool SharedMemoryBufferTracker::IsReusableForFormat(const gfx::Size& dimensions,
                                                    media::VideoPixelFormat format,
                                                    const std::optional<PlaneStrides>& strides) {
  if (strict_pixel_format_ && format != pixel_format_)
    return false;
  return GetMemorySizeInBytes() >= RequiredBytes(dimensions, format, strides);
}

uint32_t SharedMemoryBufferTracker::GetMemorySizeInBytes() {
  return static_cast<uint32_t>(size_);
}

std::unique_ptr<VideoCaptureBufferHandle> SharedMemoryBufferTracker::GetMemoryMappedAccess() {
  if (!mapping_ && fd_.is_valid()) {
    void* mapping = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_.get(), 0);
    if (mapping == MAP_FAILED)
      PLOG(ERROR) << "Could not map a capture buffer";
    else
      mapping_ = static_cast<uint8_t*>(mapping);
  }
  return std::make_unique<MappedHandle>(mapping_, size_);
}

SharedBufferRegion SharedMemoryBufferTracker::DuplicateAsUnsafeRegion() {
  SharedBufferRegion region;
  if (fd_.is_valid()) {
    region.fd.reset(fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    region.size = region.fd.is_valid() ? size_ : 0;
  }
  return region;
}

void SharedMemoryBufferTracker::Unmap() {
  if (mapping_)
    munmap(mapping_, size_);
  mapping_ = nullptr;
}

}  // namespace streamcore
