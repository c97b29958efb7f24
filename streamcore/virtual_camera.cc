// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera.h"

#include "streamcore/frame_tracker.h"
#include "streamcore/virtual_camera_contract.h"
#include "streamcore/virtual_camera_linux.h"

namespace streamcore {

VirtualCamera::VirtualCamera(Options options)
    : format_(options.format),
      on_started_(std::move(options.on_started)),
      on_stopped_(std::move(options.on_stopped)),
      on_error_(std::move(options.on_error)) {}

VirtualCamera::~VirtualCamera() = default;

base::SequenceBound<VirtualCamera> VirtualCamera::Create(
    scoped_refptr<base::SequencedTaskRunner> runner, Options options) {
  return base::SequenceBound<VirtualCameraLinux>(
      std::move(runner), std::move(options),
      VirtualCameraSocketPath(kVirtualCameraDeviceUID), nullptr);
}

}  // namespace streamcore
