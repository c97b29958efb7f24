// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_buffer_tracker.h"

#include <atomic>

namespace streamcore {

namespace {

// Shared by every pool, so "least recently read" compares across them.
std::atomic<uint64_t> g_last_use_sequence{0};

}  // namespace

void VideoCaptureBufferTracker::AddConsumerHolds(int count) {
  consumer_hold_count_ += count;
}

void VideoCaptureBufferTracker::RemoveConsumerHolds(int count) {
  consumer_hold_count_ -= count;
  if (consumer_hold_count_ == 0)
    last_customer_use_sequence_number_ = ++g_last_use_sequence;
}

}  // namespace streamcore
