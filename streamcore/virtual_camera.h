// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIRTUAL_CAMERA_H_
#define STREAMCORE_VIRTUAL_CAMERA_H_

// A virtual camera backend: given a format and three completion callbacks,
// it publishes the frames handed to it to the camera device other programs
// open. One backend per run, created on (and bound to) a sequence of the
// caller's choosing; it starts working as soon as it is constructed.
//
// Callbacks: `on_started` once publishing begins, `on_stopped` when a backend
// that had started is destroyed, `on_error` once on a permanent failure (after
// which nothing else is published and neither of the others follows). They
// run on the backend's sequence; callers bind them to post to their own.
//
// Threading: a backend is used only on its own sequence.

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/sequence_bound.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

class TrackedVideoFrame;

class VirtualCamera {
 public:
  struct Format {
    gfx::Size size;
    float frame_rate = 0;
  };

  enum class Error {
    kInvalidFrameSize = 0,
    kInvalidFrameRate = 1,
    kStartFailed = 2,
    kInternalError = 3,
    kIncompatibleExtension = 4,
    kConnectionFailed = 5,
  };

  struct Options {
    Options() = default;
    Options(Options&&) = default;
    Options& operator=(Options&&) = default;

    Format format;
    base::OnceClosure on_started;
    base::OnceClosure on_stopped;
    base::OnceCallback<void(Error)> on_error;
  };

  // The backend that publishes to this machine's virtual camera device.
  static base::SequenceBound<VirtualCamera> Create(scoped_refptr<base::SequencedTaskRunner> runner,
                                                   Options options);
  // The format a backend produces for `requested`: the same.
  static Format GetOutputFormat(Format requested) { return requested; }

  explicit VirtualCamera(Options options);
  VirtualCamera(const VirtualCamera&) = delete;
  VirtualCamera& operator=(const VirtualCamera&) = delete;
  virtual ~VirtualCamera();

  virtual void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) = 0;

 protected:
  const Format format_;
  base::OnceClosure on_started_;
  base::OnceClosure on_stopped_;
  base::OnceCallback<void(Error)> on_error_;
};

}  // namespace streamcore

#endif  // STREAMCORE_VIRTUAL_CAMERA_H_
