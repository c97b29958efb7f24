// Copyright Orvo Studio authors.
#include "streamcore/platform.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/feature_list.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/system/scoped_number_of_processors_for_testing.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_command_line.h"
#include "base/test/task_environment.h"
#include "base/threading/platform_thread.h"
#include "mojo/core/embedder/embedder.h"
#include "streamcore/api_service.h"
#include "streamcore/ffmpeg_tcp.h"
#include "streamcore/rtmp_schemes.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"
#include "streamcore/trace_manager.h"
#include "streamcore/updater/browser_updater_client.h"
#include "streamcore/webaudio/audio_context.h"

namespace streamcore {
namespace {

BASE_FEATURE(kPlatformTestFeature, "PlatformTestFeature", base::FEATURE_DISABLED_BY_DEFAULT);

// Early initialisation runs once per process (feature list, audio engine
// threading, path provider), so every test that needs it runs in a child
// process of its own (EXPECT_IN_CHILD).

class PlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.Create());
    // Never the user's own folders: both paths and the log in the test's.
    command_line()->AppendSwitchPath(switches::kDataPath, data_path());
    command_line()->AppendSwitchPath(switches::kPersistedDataPath,
                                     temp_dir_.GetPath().Append("documents"));
  }

  base::CommandLine* command_line() { return scoped_command_line_.GetProcessCommandLine(); }
  base::FilePath data_path() const { return temp_dir_.GetPath().Append("data"); }
  base::FilePath log_file() const { return temp_dir_.GetPath().Append("test.log"); }

  base::test::ScopedCommandLine scoped_command_line_;
  DeathTestTempDir temp_dir_;
};

TEST_F(PlatformTest, EarlyInitMakesTheObjectCurrentAndTheMainThreadRunTasks) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  command_line()->AppendSwitchASCII(switches::kEnableFeatures, "PlatformTestFeature");
  EXPECT_IN_CHILD({
    Platform platform;
    Platform::EarlyInit(&platform);

    CHILD_EXPECT(Platform::Current() == &platform);
    CHILD_EXPECT(IsMainThread());
    CHILD_EXPECT(std::string(base::PlatformThread::GetName()) == "Main");
    CHILD_EXPECT(base::FeatureList::IsEnabled(kPlatformTestFeature));
    CHILD_EXPECT(mojo::core::IsInitialized());
    CHILD_EXPECT(mojo::core::GetConfiguration()->is_broker_process);
    CHILD_EXPECT(AreRTMPSchemesRegistered());

    bool ran = false;
    base::RunLoop run_loop;
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(
                       [](bool* ran, base::OnceClosure quit) {
                         *ran = true;
                         std::move(quit).Run();
                       },
                       &ran, run_loop.QuitClosure()));
    run_loop.Run();
    CHILD_EXPECT(ran);

    platform.Shutdown();
    CHILD_EXPECT(Platform::Current() == &platform);
  });
}

TEST_F(PlatformTest, NoPlatformIsCurrentOnceItIsDestroyed) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_DEATH(
      {
        {
          Platform platform;
          Platform::EarlyInit(&platform);
        }
        Platform::Current();
      },
      "g_platform");
}

TEST_F(PlatformTest, TheFFmpegTCPBackendFollowsTheSwitches) {
  struct Case {
    bool tcp_local_addr;
    bool timing_file;
    FFmpegTCPBackend backend;
    bool record_timing;
  } cases[] = {
      {false, false, FFmpegTCPBackend::kDefault, false},
      {true, false, FFmpegTCPBackend::kApplication, false},
      {false, true, FFmpegTCPBackend::kApplication, true},
  };
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tcp_local_addr << c.timing_file);
    base::test::ScopedCommandLine scoped_switches;
    if (c.tcp_local_addr)
      command_line()->AppendSwitchASCII(switches::kTcpLocalAddr, "127.0.0.1");
    if (c.timing_file)
      command_line()->AppendSwitchPath(switches::kFFmpegTimingStatsFile,
                                       temp_dir_.GetPath().Append("timing.txt"));
    EXPECT_IN_CHILD({
      Platform platform;
      Platform::EarlyInit(&platform);
      CHILD_EXPECT(GetFFmpegTCPBackend() == c.backend);
      CHILD_EXPECT(IsFFmpegTCPTimingRecorded() == c.record_timing);
    });
  }
}

TEST_F(PlatformTest, ANamedLogFileIsRecreatedAndNoNumberedLogIsWritten) {
  ASSERT_TRUE(base::WriteFile(log_file(), "line of the previous run\n"));
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_IN_CHILD({
    Platform platform;
    Platform::EarlyInit(&platform);
    LOG(WARNING) << "marker of this run";

    std::string log;
    CHILD_EXPECT(base::ReadFileToString(log_file(), &log));
    CHILD_EXPECT(log.find("previous run") == std::string::npos);
    CHILD_EXPECT(log.find("marker of this run") != std::string::npos);
    CHILD_EXPECT(!base::PathExists(data_path().Append("OrvoStudio_0.log")));
  });
}

TEST_F(PlatformTest, WithoutANamedLogFileTheRunLogsToTheDataDirectory) {
  EXPECT_IN_CHILD({
    // The run registers its exit rotation, as under the launcher's manager.
    base::AtExitManager exit_manager;
    Platform platform;
    Platform::EarlyInit(&platform);
    // Until the run holds the data directory, its files stay untouched.
    CHILD_EXPECT(!base::PathExists(data_path().Append("OrvoStudio_0.log")));
    Platform::InitLogFiles();
    LOG(WARNING) << "marker of this run";
    // Verbose level 2 is on by default.
    CHILD_EXPECT(VLOG_IS_ON(2));

    std::string log;
    CHILD_EXPECT(base::ReadFileToString(data_path().Append("OrvoStudio_0.log"), &log));
    CHILD_EXPECT(log.find("Logging Initialized: ") != std::string::npos);
    CHILD_EXPECT(log.find("marker of this run") != std::string::npos);
  });
}

TEST_F(PlatformTest, TracingBeforeTheThreadsStopsTheProcess) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_DEATH(
      {
        Platform platform;
        Platform::EarlyInit(&platform);
        Platform::InitTracing();
      },
      "Threading not initialized!");
}

TEST_F(PlatformTest, TracingAfterTheThreadsMakesTheTraceManager) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_IN_CHILD({
    Platform platform;
    Platform::EarlyInit(&platform);
    Platform::InitThreads();
    Platform::InitTracing();
    CHILD_EXPECT(platform.GetTraceManager() != nullptr);
    CHILD_EXPECT(!platform.GetTraceManager()->IsTracing());
    Platform::StopIOThread();
    platform.Shutdown();
  });
}

TEST_F(PlatformTest, StoppingTheIOThreadEndsTheWebServiceFirst) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_IN_CHILD({
    Platform platform;
    Platform::EarlyInit(&platform);
    Platform::InitThreads();
    scoped_refptr<APIService> service = platform.GetAPIService();
    Platform::StopIOThread();
    // Shut down while its thread still ran: later requests are refused at
    // once instead of being posted to a thread that is gone.
    APIRequest request;
    request.url = "http://127.0.0.1:1/";
    request.callback = base::BindOnce([](APIResult) {});
    CHILD_EXPECT(!service->MakeRequest(std::move(request)));
    platform.Shutdown();
  });
}

TEST_F(PlatformTest, TheAudioContextIsMadeOnceAt48000Hz) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_IN_CHILD({
    Platform platform;
    Platform::EarlyInit(&platform);
    blink::AudioContext* context = platform.GetAudioContext();
    CHILD_EXPECT(context != nullptr);
    CHILD_EXPECT(context->sampleRate() == 48000);
    CHILD_EXPECT(platform.GetAudioContext() == context);
    platform.Shutdown();
  });
}

TEST_F(PlatformTest, AudioStartsOnce) {
  command_line()->AppendSwitchPath(switches::kLogFile, log_file());
  EXPECT_DEATH(
      {
        Platform platform;
        Platform::EarlyInit(&platform);
        Platform::InitAudio();
        if (!platform.GetAudioSystem() || !platform.GetAudioManager())
          _exit(1);
        Platform::InitAudio();
      },
      "init_audio_done_");
}

TEST_F(PlatformTest, AudioBeforeEarlyInitStopsTheProcess) {
  EXPECT_DEATH(Platform::InitAudio(), "g_platform");
}

TEST_F(PlatformTest, TheAudioSystemBeforeInitAudioStopsTheProcess) {
  Platform platform;
  EXPECT_DEATH(platform.GetAudioSystem(), "audio_system_");
}

TEST_F(PlatformTest, TheAudioContextOffTheMainThreadStopsTheProcess) {
  Platform platform;
  EXPECT_DEATH(platform.GetAudioContext(), "IsMainThread");
}

TEST_F(PlatformTest, TheAPIServiceIsMadeOnceWithA30SecondTimeOut) {
  Platform platform;
  scoped_refptr<APIService> service = platform.GetAPIService();
  ASSERT_TRUE(service);
  EXPECT_EQ(platform.GetAPIService(), service);
  EXPECT_EQ(service->config().timeout, base::Seconds(30));
  EXPECT_TRUE(service->config().default_headers.empty());
}

TEST_F(PlatformTest, ThereIsNoUpdaterClientOnLinux) {
  Platform platform;
  EXPECT_FALSE(platform.GetUpdaterClient());
}

// The threads need only a main thread that runs a task queue; the worker
// pool is the process's, so each case makes and joins its own.
class PlatformThreadsTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_{
      base::test::TaskEnvironment::ThreadingMode::MAIN_THREAD_ONLY};
};

TEST_F(PlatformThreadsTest, TheWorkerPoolHasOneForegroundWorkerPerProcessorButOneAtLeastThree) {
  struct Case {
    int processors;
    size_t foreground_workers;
  } cases[] = {{1, 3}, {4, 3}, {5, 4}, {12, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processors);
    base::ScopedNumberOfProcessorsForTesting processors(c.processors);
    ASSERT_EQ(base::ThreadPoolInstance::Get(), nullptr);

    Platform::InitThreads();

    ASSERT_NE(base::ThreadPoolInstance::Get(), nullptr);
    EXPECT_EQ(base::ThreadPoolInstance::Get()->GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
                  {base::TaskPriority::USER_BLOCKING}),
              c.foreground_workers);
    Platform::StopIOThread();
    base::ThreadPoolInstance::Get()->JoinForTesting();
    base::ThreadPoolInstance::Set(nullptr);
  }
}

TEST_F(PlatformThreadsTest, AnExistingWorkerPoolIsKept) {
  base::ThreadPoolInstance::Create("existing");
  base::ThreadPoolInstance* existing = base::ThreadPoolInstance::Get();
  Platform::InitThreads();
  EXPECT_EQ(base::ThreadPoolInstance::Get(), existing);
  EXPECT_FALSE(existing->WasStarted());
  Platform::StopIOThread();
  base::ThreadPoolInstance::Set(nullptr);
}

TEST_F(PlatformThreadsTest, TheRunnersReachTheMainThreadAndTheIOThread) {
  Platform::InitThreads();
  Platform platform;
  EXPECT_EQ(platform.GetMainThreadTaskRunner(), task_environment_.GetMainThreadTaskRunner());

  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner = platform.GetIOTaskRunner();
  ASSERT_TRUE(io_task_runner);
  std::string thread_name;
  base::RunLoop run_loop;
  io_task_runner->PostTaskAndReply(
      FROM_HERE,
      base::BindOnce([](std::string* name) { *name = base::PlatformThread::GetName(); },
                     &thread_name),
      run_loop.QuitClosure());
  run_loop.Run();
  EXPECT_EQ(thread_name, "io_thread");

  Platform::StopIOThread();
  EXPECT_DEATH(platform.GetIOTaskRunner(), "g_io_thread");
  base::ThreadPoolInstance::Get()->JoinForTesting();
  base::ThreadPoolInstance::Set(nullptr);
}

TEST_F(PlatformThreadsTest, StoppingAnIOThreadThatIsNotThereStopsTheProcess) {
  EXPECT_DEATH(Platform::StopIOThread(), "g_io_thread");
}

}  // namespace
}  // namespace streamcore
