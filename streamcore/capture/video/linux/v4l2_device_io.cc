// Copyright Orvo Studio authors.
#include "streamcore/capture/video/linux/v4l2_device_io.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "base/posix/eintr_wrapper.h"

namespace streamcore {

int KernelV4l2DeviceIo::Open(const std::string& path) {
  const int fd = HANDLE_EINTR(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  return fd >= 0 ? fd : -errno;
}

void KernelV4l2DeviceIo::Close(int fd) {
  close(fd);
}

int KernelV4l2DeviceIo::Ioctl(int fd, unsigned long request, void* arg) {
  return HANDLE_EINTR(ioctl(fd, request, arg)) == 0 ? 0 : -errno;
}

void* KernelV4l2DeviceIo::Map(int fd, size_t length, size_t offset) {
  void* address =
      mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(offset));
  return address == MAP_FAILED ? nullptr : address;
}

void KernelV4l2DeviceIo::Unmap(void* address, size_t length) {
  munmap(address, length);
}

std::unique_ptr<base::FileDescriptorWatcher::Controller> KernelV4l2DeviceIo::WatchReadable(
    int fd,
    base::RepeatingClosure on_readable) {
  return base::FileDescriptorWatcher::WatchReadable(fd, on_readable);
}

}  // namespace streamcore
