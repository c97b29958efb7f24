// Copyright Orvo Studio authors.
#include "mojo/core/embedder/embedder.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "mojo/core/embedder/scoped_ipc_support.h"

namespace mojo::core {
namespace {

TEST(EmbedderTest, InitKeepsTheLastConfiguration) {
  Configuration first;
  first.max_message_num_bytes = 1;
  Init(first);
  Configuration second;
  second.is_broker_process = true;
  second.max_message_num_bytes = 128 * 1024 * 1024;
  Init(second);

  ASSERT_TRUE(IsInitialized());
  ASSERT_TRUE(GetConfiguration().has_value());
  EXPECT_TRUE(GetConfiguration()->is_broker_process);
  EXPECT_EQ(GetConfiguration()->max_message_num_bytes, 128u * 1024 * 1024);
}

TEST(ScopedIPCSupportTest, CleanShutdownRunsWhatTheIOThreadHasQueued) {
  base::Thread io_thread("io_thread");
  ASSERT_TRUE(io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0)));
  bool ran = false;
  {
    ScopedIPCSupport support(io_thread.task_runner(), ScopedIPCSupport::ShutdownPolicy::CLEAN);
    EXPECT_EQ(ScopedIPCSupport::GetIOTaskRunner(), io_thread.task_runner());
    io_thread.task_runner()->PostTask(FROM_HERE,
                                      base::BindOnce([](bool* ran) { *ran = true; }, &ran));
  }
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ScopedIPCSupport::GetIOTaskRunner());
}

TEST(ScopedIPCSupportTest, CleanShutdownAfterTheIOThreadStoppedDoesNotWait) {
  base::Thread io_thread("io_thread");
  ASSERT_TRUE(io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0)));
  auto support = std::make_unique<ScopedIPCSupport>(io_thread.task_runner(),
                                                    ScopedIPCSupport::ShutdownPolicy::CLEAN);
  io_thread.Stop();
  support.reset();  // Returns: nothing can run on the stopped thread.
  EXPECT_FALSE(ScopedIPCSupport::GetIOTaskRunner());
}

}  // namespace
}  // namespace mojo::core
