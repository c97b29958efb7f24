// Copyright Orvo Studio authors.
#include "streamcore/capture/video_capture_buffer_pool_impl.h"

namespace streamcore {

VideoCaptureBufferPoolImpl::VideoCaptureBufferPoolImpl(int32_t count) : count_(count) {}

VideoCaptureBufferPoolImpl::~VideoCaptureBufferPoolImpl() = default;

}  // namespace streamcore
