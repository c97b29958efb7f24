// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_SHARED_BUFFER_REGION_H_
#define STREAMCORE_CAPTURE_VIDEO_SHARED_BUFFER_REGION_H_

// A writable shared-memory region as the frame receiver gets it: a memfd
// and its size. The pool's buffers are sealed against shrinking, so whoever
// maps the descriptor can never be hit by SIGBUS. Move-only value.

#include <cstddef>

#include "base/files/scoped_file.h"

namespace streamcore {

struct SharedBufferRegion {
  bool IsValid() const { return fd.is_valid() && size > 0; }

  base::ScopedFD fd;
  size_t size = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_SHARED_BUFFER_REGION_H_
