// Copyright Orvo Studio authors.
#include "streamcore/audio_service.h"

#include <thread>

#include <gtest/gtest.h>

#include "base/run_loop.h"
#include "base/test/expect_in_child.h"
#include "base/test/task_environment.h"
#include "services/audio/stream_factory_receiver.h"

namespace streamcore {
namespace {

TEST(AudioServiceTest, BinderBindsAtOnceBeforeAnyConnection) {
  EXPECT_IN_CHILD({
    auto receiver = base::MakeRefCounted<audio::StreamFactoryReceiver>();
    AudioStreamFactoryBinder binder = GetAudioServiceStreamFactoryBinder();
    CHILD_EXPECT(!binder.is_null());
    binder.Run(receiver);
    CHILD_EXPECT(receiver->factory() != nullptr);
  });
}

TEST(AudioServiceTest, BinderPostsToTheConnectionsSequence) {
  EXPECT_IN_CHILD({
    base::test::TaskEnvironment task_environment;
    GetAudioService();
    GetAudioService();  // Once only.
    CHILD_EXPECT(IsAudioServiceStarted());
    // On the connection's own sequence: bound at once.
    auto here = base::MakeRefCounted<audio::StreamFactoryReceiver>();
    GetAudioServiceStreamFactoryBinder().Run(here);
    CHILD_EXPECT(here->factory() != nullptr);
    // From another thread: bound once the connection's sequence runs.
    auto there = base::MakeRefCounted<audio::StreamFactoryReceiver>();
    std::thread([there] { GetAudioServiceStreamFactoryBinder().Run(there); }).join();
    CHILD_EXPECT(there->factory() == nullptr);
    base::RunLoop().RunUntilIdle();
    CHILD_EXPECT(there->factory() == here->factory());
  });
}

}  // namespace
}  // namespace streamcore
