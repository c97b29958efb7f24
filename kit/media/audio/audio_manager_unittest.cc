// Copyright Orvo Studio authors.
#include "media/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/synchronization/waitable_event.h"
#include "media/audio/audio_thread_impl.h"

namespace media {
namespace {

TEST(AudioManagerTest, RunsWorkOnItsAudioThreadUntilShutdown) {
  auto manager = AudioManager::Create(std::make_unique<AudioThreadImpl>(), nullptr);
  auto task_runner = manager->GetTaskRunner();
  base::WaitableEvent ran;
  ASSERT_TRUE(task_runner->PostTask(
      FROM_HERE, base::BindOnce(&base::WaitableEvent::Signal, base::Unretained(&ran))));
  ran.Wait();

  EXPECT_TRUE(manager->Shutdown());
  EXPECT_FALSE(task_runner->PostTask(FROM_HERE, base::DoNothing()));
}

}  // namespace
}  // namespace media
