// Copyright Orvo Studio authors.
#include "streamcore/capture/video_capture_device_client.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/memory/scoped_refptr.h"

namespace streamcore {
namespace {

// Notes its own destruction, and whether the client's pool reference was
// already gone then.
class TestReceiver : public VideoFrameReceiver {
 public:
  TestReceiver(std::vector<std::string>* log, std::string name,
               scoped_refptr<VideoCaptureBufferPoolImpl>* watched_pool)
      : log_(log), name_(std::move(name)), watched_pool_(watched_pool) {}
  ~TestReceiver() override {
    log_->push_back(name_ + ((*watched_pool_ && (*watched_pool_)->HasOneRef())
                                 ? " destroyed after the pool was released"
                                 : " destroyed"));
  }

 private:
  std::vector<std::string>* const log_;
  const std::string name_;
  scoped_refptr<VideoCaptureBufferPoolImpl>* const watched_pool_;
};

TEST(CreateVideoCaptureDeviceClientTest, EachClientOwnsItsReceiverAndAPoolOfItsOwn) {
  std::vector<std::string> log;
  scoped_refptr<VideoCaptureBufferPoolImpl> first_pool;
  scoped_refptr<VideoCaptureBufferPoolImpl> second_pool;
  auto first_receiver = std::make_unique<TestReceiver>(&log, "first", &first_pool);
  auto second_receiver = std::make_unique<TestReceiver>(&log, "second", &second_pool);
  VideoFrameReceiver* const first_receiver_ptr = first_receiver.get();

  std::unique_ptr<VideoCaptureDeviceClient> first =
      CreateVideoCaptureDeviceClient(6, std::move(first_receiver));
  std::unique_ptr<VideoCaptureDeviceClient> second =
      CreateVideoCaptureDeviceClient(2, std::move(second_receiver));
  first_pool = first->buffer_pool();
  second_pool = second->buffer_pool();

  EXPECT_EQ(first->receiver(), first_receiver_ptr);
  ASSERT_TRUE(first_pool);
  ASSERT_TRUE(second_pool);
  EXPECT_NE(first_pool, second_pool);
  EXPECT_EQ(first_pool->count(), 6);
  EXPECT_EQ(second_pool->count(), 2);
  // A new pool has made no buffers yet.
  EXPECT_EQ(first_pool->next_buffer_id(), 0);

  // Closing one device leaves the other's receiver and pool alone; the
  // closed client lets go of its pool before its receiver goes.
  first.reset();
  EXPECT_EQ(log, std::vector<std::string>{"first destroyed after the pool was released"});
  EXPECT_TRUE(first_pool->HasOneRef());
  EXPECT_FALSE(second_pool->HasOneRef());
  second.reset();
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace streamcore
