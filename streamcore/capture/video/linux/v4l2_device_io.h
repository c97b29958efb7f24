// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_DEVICE_IO_H_
#define STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_DEVICE_IO_H_

// The seam between the V4L2 capture session and the kernel: opening a
// device node, its ioctls and buffer mappings. The real one calls the
// kernel directly (no libv4l2: its format emulation would hide what the
// camera really sends and convert on our capture thread); tests script a
// device behind the same calls.
// Threading: the session's thread.

#include <cstddef>
#include <memory>
#include <string>

#include "base/files/file_descriptor_watcher_posix.h"
#include "base/functional/callback.h"

namespace streamcore {

class V4l2DeviceIo {
 public:
  virtual ~V4l2DeviceIo() = default;
  // A descriptor, or -errno.
  virtual int Open(const std::string& path) = 0;
  virtual void Close(int fd) = 0;
  // 0, or -errno.
  virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
  // Null when the buffer cannot be mapped.
  virtual void* Map(int fd, size_t length, size_t offset) = 0;
  virtual void Unmap(void* address, size_t length) = 0;
  // Runs `on_readable` while `fd` has a filled buffer; null where nothing
  // can be watched (a scripted device is driven by its test).
  virtual std::unique_ptr<base::FileDescriptorWatcher::Controller> WatchReadable(
      int fd,
      base::RepeatingClosure on_readable) = 0;
};

// The kernel's V4L2 interface.
class KernelV4l2DeviceIo : public V4l2DeviceIo {
 public:
  int Open(const std::string& path) override;
  void Close(int fd) override;
  int Ioctl(int fd, unsigned long request, void* arg) override;
  void* Map(int fd, size_t length, size_t offset) override;
  void Unmap(void* address, size_t length) override;
  std::unique_ptr<base::FileDescriptorWatcher::Controller> WatchReadable(
      int fd,
      base::RepeatingClosure on_readable) override;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_DEVICE_IO_H_
