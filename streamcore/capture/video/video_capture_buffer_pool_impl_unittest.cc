// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_buffer_pool_impl.h"

#include <vector>

#include "gtest/gtest.h"
#include "streamcore/capture/video/shared_memory_buffer_tracker.h"

namespace streamcore {
namespace {

struct Reservation {
  ReserveResult result;
  int id;
  int dropped;
};

Reservation Reserve(VideoCaptureBufferPool& pool,
                    gfx::Size size,
                    media::VideoPixelFormat format = media::PIXEL_FORMAT_I420) {
  Reservation r{};
  r.result = pool.ReserveForProducer(size, format, std::nullopt, 0, &r.id, &r.dropped,
                                     VideoCaptureBufferType::kSharedMemory);
  return r;
}

// Reserves and hands the buffer to one consumer, as the client does.
int ReserveHeld(VideoCaptureBufferPool& pool, gfx::Size size) {
  const Reservation r = Reserve(pool, size);
  EXPECT_EQ(r.result, ReserveResult::kSucceeded);
  pool.HoldForConsumers(r.id, 1);
  pool.RelinquishProducerReservation(r.id);
  return r.id;
}

TEST(VideoCaptureBufferPoolImplTest, FullPoolOfHeldBuffersRefusesAndReportsNoIds) {
  auto pool = base::MakeRefCounted<VideoCaptureBufferPoolImpl>(6);
  for (int i = 0; i < 3; ++i)
    ReserveHeld(*pool, gfx::Size(64, 48));
  EXPECT_EQ(pool->GetBufferPoolUtilization(), 0.5);
  for (int i = 0; i < 3; ++i)
    ReserveHeld(*pool, gfx::Size(64, 48));
  const Reservation seventh = Reserve(*pool, gfx::Size(64, 48));
  EXPECT_EQ(seventh.result, ReserveResult::kMaxBufferCountExceeded);
  EXPECT_EQ(seventh.id, VideoCaptureBufferPool::kInvalidId);
  EXPECT_EQ(seventh.dropped, VideoCaptureBufferPool::kInvalidId);
}

TEST(VideoCaptureBufferPoolImplTest, FullPoolEvictsTheLargestFreeBufferAndNeverReusesIds) {
  auto pool = base::MakeRefCounted<VideoCaptureBufferPoolImpl>(6);
  // Sizes in I420: 1024x1024 is 1.5 MB, 2048x2048 6 MB.
  const gfx::Size sizes[] = {{16, 16}, {16, 16}, {1024, 1024}, {16, 16}, {2048, 2048}, {16, 16}};
  std::vector<int> ids;
  for (const auto& size : sizes)
    ids.push_back(ReserveHeld(*pool, size));
  pool->RelinquishConsumerHold(ids[2], 1);
  pool->RelinquishConsumerHold(ids[4], 1);

  const Reservation big = Reserve(*pool, gfx::Size(4096, 2048));
  EXPECT_EQ(big.result, ReserveResult::kSucceeded);
  EXPECT_EQ(big.dropped, 4);
  EXPECT_EQ(big.id, 6);

  // A smaller frame of another format reuses the free 1.5 MB buffer.
  const Reservation small = Reserve(*pool, gfx::Size(320, 240), media::PIXEL_FORMAT_ARGB);
  EXPECT_EQ(small.result, ReserveResult::kSucceeded);
  EXPECT_EQ(small.id, 2);
  EXPECT_EQ(small.dropped, VideoCaptureBufferPool::kInvalidId);
}

TEST(VideoCaptureBufferPoolImplTest, BufferIsWritableAndSharedThroughItsRegion) {
  auto pool = base::MakeRefCounted<VideoCaptureBufferPoolImpl>(2);
  const Reservation r = Reserve(*pool, gfx::Size(64, 48));
  auto handle = pool->GetHandleForInProcessAccess(r.id);
  ASSERT_NE(handle->data(), nullptr);
  EXPECT_EQ(handle->mapped_size(), 64u * 48u * 3 / 2);
  handle->data()[0] = 42;
  SharedBufferRegion region = pool->DuplicateAsUnsafeRegion(r.id);
  ASSERT_TRUE(region.IsValid());
  uint8_t first = 0;
  ASSERT_EQ(pread(region.fd.get(), &first, 1, 0), 1);
  EXPECT_EQ(first, 42);
}

TEST(VideoCaptureBufferTrackerTest, OnlyTheLastReleasedHoldStampsTheBuffer) {
  SharedMemoryBufferTracker first(false);
  SharedMemoryBufferTracker second(false);
  first.AddConsumerHolds(2);
  second.AddConsumerHolds(1);
  first.RemoveConsumerHolds(1);
  EXPECT_EQ(first.last_customer_use_sequence_number(), 0u);
  second.RemoveConsumerHolds(1);
  first.RemoveConsumerHolds(1);
  EXPECT_GT(first.last_customer_use_sequence_number(), second.last_customer_use_sequence_number());
  EXPECT_TRUE(first.IsFree());
}

TEST(VideoCaptureBufferPoolImplDeathTest, UnknownBufferIdStopsTheProcess) {
  auto pool = base::MakeRefCounted<VideoCaptureBufferPoolImpl>(2);
  EXPECT_DEATH(pool->HoldForConsumers(7, 1), "Invalid buffer_id.");
}

}  // namespace
}  // namespace streamcore
