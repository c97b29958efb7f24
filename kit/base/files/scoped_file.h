// Copyright Orvo Studio authors.
#ifndef BASE_FILES_SCOPED_FILE_H_
#define BASE_FILES_SCOPED_FILE_H_

// Owns one POSIX file descriptor and closes it when destroyed or reset.
// Move-only. -1 means "none".
//
// Guarantees: the descriptor is closed exactly once. Closing a descriptor
// that is no longer open (EBADF) means someone else closed what we own: that
// is a bug in our code and stops the process. EINTR from close() is ignored,
// as Linux has released the descriptor by then.
//
// Threading: none of its own; like the descriptor, it may be passed between
// threads but not used from two at once.

namespace base {

class ScopedFD {
 public:
  ScopedFD() = default;
  explicit ScopedFD(int fd) : fd_(fd) {}
  ScopedFD(ScopedFD&& other) noexcept : fd_(other.release()) {}
  ScopedFD& operator=(ScopedFD&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ScopedFD(const ScopedFD&) = delete;
  ScopedFD& operator=(const ScopedFD&) = delete;
  ~ScopedFD() { reset(); }

  int get() const { return fd_; }
  bool is_valid() const { return fd_ >= 0; }
  explicit operator bool() const { return is_valid(); }

  // Closes the descriptor held (if any) and takes `fd`. Resetting to the
  // descriptor already held is a bug (it would be closed while still owned).
  void reset(int fd = -1);

  // Gives up ownership without closing; returns the descriptor.
  [[nodiscard]] int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

}  // namespace base

#endif  // BASE_FILES_SCOPED_FILE_H_
