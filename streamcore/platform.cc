// Copyright Orvo Studio authors.
#include "streamcore/platform.h"

#include <atomic>
#include <optional>
#include <utility>

#include "base/check.h"
#include "base/command_line.h"
#include "base/feature_list.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/message_loop/message_pump.h"
#include "base/message_loop/message_pump_type.h"
#include "base/path_service.h"
#include "base/process/memory.h"
#include "base/scoped_vmodule_switches.h"
#include "base/synchronization/lock.h"
#include "base/system/sys_info.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/task/sequence_manager/task_queue.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "base/trace_event/trace_event.h"
#include "media/audio/audio_manager.h"
#include "media/audio/audio_system.h"
#include "media/audio/audio_thread_impl.h"
#include "services/audio/in_process_audio_service.h"
#include "streamcore/api_service.h"
#include "streamcore/audio_service.h"
#include "streamcore/ffmpeg_tcp.h"
#include "streamcore/ffmpeg_timing_logger.h"
#include "streamcore/log_rotation.h"
#include "streamcore/media_internals.h"
#include "streamcore/orvo_paths.h"
#include "streamcore/platform_util.h"
#include "streamcore/rtmp_schemes.h"
#include "streamcore/scoped_mojo_initializer.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/trace_manager.h"
#include "streamcore/updater/browser_updater_client.h"
#include "streamcore/updater/updater.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace streamcore {

namespace {

// The IPC, media and HTTP parser code is chatty at the verbose levels the
// log rotation turns on by default; these keep it at 0 unless the user's
// own --vmodule names those files.
// How many clean runs' logs the data directory keeps.
constexpr int kRotatedLogFiles = 10;
constexpr char kQuietModules[] = "*/mojo/*=0,*/media/*=0,*/net/http/http_stream_parser=0";

constexpr float kAudioContextSampleRate = 48000;
constexpr base::TimeDelta kAPIRequestTimeout = base::Seconds(30);

Platform* g_platform = nullptr;
bool g_did_initialize = false;
thread_local bool g_is_main_thread = false;
std::atomic<bool> g_is_in_test{false};

// Process-wide thread state. The runners are read from any thread; the
// threads themselves are only started and stopped on the main thread.
struct Threads {
  base::Lock lock;
  // Stored by InitThreads, never cleared: other threads may post to the main
  // thread until the process ends.
  scoped_refptr<base::SingleThreadTaskRunner> main_task_runner;
  std::unique_ptr<base::Thread> io_thread;
  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner;
};

Threads& GetThreads() {
  static auto* threads = new Threads();
  return *threads;
}

bool HasIOThread() {
  base::AutoLock lock(GetThreads().lock);
  return GetThreads().io_thread != nullptr;
}

// The worker pool's foreground workers for `processors` processors: one per
// processor but one for the main thread, at least three.
size_t ForegroundWorkersFor(int processors) {
  return processors < 5 ? 3 : static_cast<size_t>(processors - 1);
}

}  // namespace

class Platform::Core {
 public:
  Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  ~Core() {
    api_service_.reset();
    {
      TRACE_EVENT0("startup", "~AudioManager");
      // An audio manager whose thread cannot stop is left alive rather than
      // destroyed under a running thread.
      if (audio_manager_ && !audio_manager_->Shutdown())
        (void)audio_manager_.release();
      // The audio system belongs to the audio service, which may still use it
      // while the process ends.
      (void)audio_system_.release();
    }
    trace_manager_.reset();
    // The remaining members go in reverse order: the Web Audio context, the
    // audio manager, the IPC initialiser, the main task runner, the main task
    // queue and last the sequence manager.
  }

  std::unique_ptr<base::sequence_manager::SequenceManager> sequence_manager_;
  base::sequence_manager::TaskQueue::Handle main_task_queue_;
  scoped_refptr<base::SingleThreadTaskRunner> main_task_runner_;
  std::optional<ScopedMojoInitializer> mojo_initializer_;
  std::unique_ptr<media::AudioSystem> audio_system_;
  std::unique_ptr<media::AudioManager> audio_manager_;
  std::unique_ptr<blink::AudioContext> audio_context_;
  std::unique_ptr<TraceManager> trace_manager_;
  scoped_refptr<APIService> api_service_;
};

Platform::Platform() : impl_(std::make_unique<Core>()) {}

Platform::~Platform() {
  g_did_initialize = false;
  if (g_platform == this)
    g_platform = nullptr;
  impl_.reset();
}

// static
void Platform::EarlyInit(Platform* platform) {
  CHECK(platform);
  CHECK(platform->impl_) << "EarlyInit after Shutdown";
  const base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();

  CHECK(base::FeatureList::InitInstance(
      command_line->GetSwitchValueASCII(switches::kEnableFeatures),
      command_line->GetSwitchValueASCII(switches::kDisableFeatures), {}))
      << "feature list already initialised";

  g_is_main_thread = true;
  base::PlatformThread::SetName("Main");

  WTF::Partitions::Initialize();
  WTF::Initialize();

  platform->impl_->mojo_initializer_.reset();
  platform->impl_->mojo_initializer_.emplace();

  RegisterRTMPSchemes();

  if (command_line->HasSwitch(switches::kFFmpegTimingStatsFile))
    InitializeFFmpegTimingLogger(
        command_line->GetSwitchValuePath(switches::kFFmpegTimingStatsFile));
  const bool record_timing = IsFFmpegTimingLoggerEnabled();
  InitializeFFmpegTCP(command_line->HasSwitch(switches::kTcpLocalAddr) || record_timing
                          ? FFmpegTCPBackend::kApplication
                          : FFmpegTCPBackend::kDefault,
                      record_timing);

  platform_util::SetUpBundleOverrides();

  RegisterPathProvider();

  if (command_line->HasSwitch(switches::kLogFile)) {
    logging::LoggingSettings settings;
    settings.logging_dest = logging::LOG_TO_FILE | logging::LOG_TO_STDERR;
    settings.log_file_path = command_line->GetSwitchValuePath(switches::kLogFile).value();
    settings.lock_log = logging::DONT_LOCK_LOG_FILE;
    settings.delete_old = logging::DELETE_OLD_LOG_FILE;
    logging::InitLogging(settings);
    logging::SetLogItems(/*enable_process_id=*/false, /*enable_thread_id=*/true,
                         /*enable_timestamp=*/false, /*enable_tickcount=*/true);
  } else {
    // Standard error only until InitLogFiles(): a launch that hands over to a
    // running instance must leave that instance's files alone.
    LogRotation log_rotation;
    log_rotation.InitLoggingImpl(0);
  }
  // Logging initialisation re-reads --v and --vmodule; the quiet modules are
  // added after it, behind the user's own patterns, and stay for the process.
  static logging::ScopedVmoduleSwitches* const quiet_modules = [] {
    auto* switches = new logging::ScopedVmoduleSwitches();
    switches->InitWithSwitches(kQuietModules);
    return switches;
  }();
  (void)quiet_modules;

  base::EnableTerminationOnOutOfMemory();

  g_platform = platform;

  Core* core = platform->impl_.get();
  core->sequence_manager_ = base::sequence_manager::CreateSequenceManagerOnCurrentThreadWithPump(
      base::MessagePump::Create(base::MessagePumpType::UI),
      base::sequence_manager::SequenceManager::Settings::Builder()
          .SetMessagePumpType(base::MessagePumpType::UI)
          .SetPrioritySettings(
              base::sequence_manager::SequenceManager::PrioritySettings::CreateDefault())
          .Build());
  core->main_task_queue_ =
      core->sequence_manager_->CreateTaskQueue(base::sequence_manager::TaskQueue::Spec("main"));
  core->main_task_runner_ = core->main_task_queue_->task_runner();
  core->sequence_manager_->SetDefaultTaskRunner(core->main_task_runner_);

  g_did_initialize = true;
}

// static
void Platform::InitLogFiles() {
  CHECK(g_did_initialize) << "InitLogFiles before EarlyInit";
  if (base::CommandLine::ForCurrentProcess()->HasSwitch(switches::kLogFile))
    return;
  LogRotation log_rotation;
  log_rotation.Initialize(kRotatedLogFiles);
}

// static
Platform* Platform::Current() {
  CHECK(g_platform) << "g_platform";
  return g_platform;
}

// static
void Platform::InitThreads() {
  Threads& threads = GetThreads();
  {
    base::AutoLock lock(threads.lock);
    threads.main_task_runner = base::SingleThreadTaskRunner::GetCurrentDefault();
  }

  std::unique_ptr<base::Thread> previous_io_thread;
  {
    base::AutoLock lock(threads.lock);
    previous_io_thread = std::move(threads.io_thread);
    threads.io_task_runner = nullptr;
  }
  // Joined outside the lock: its last tasks may still ask for runners.
  previous_io_thread.reset();

  auto io_thread = std::make_unique<base::Thread>("io_thread");
  base::Thread::Options options(base::MessagePumpType::IO, 0);
  options.thread_type = base::ThreadType::kCompositing;
  // IPC and every socket run there; the process cannot work without it.
  CHECK(io_thread->StartWithOptions(std::move(options))) << "io_thread did not start";
  {
    base::AutoLock lock(threads.lock);
    threads.io_task_runner = io_thread->task_runner();
    threads.io_thread = std::move(io_thread);
  }

  if (base::ThreadPoolInstance::Get())
    return;
  base::ThreadPoolInstance::Create("streamcore");
  base::ThreadPoolInstance::Get()->Start(base::ThreadPoolInstance::InitParams(
      ForegroundWorkersFor(base::SysInfo::NumberOfProcessors())));
}

// static
void Platform::InitAudio() {
  CHECK(g_platform) << "g_platform";
  CHECK(g_did_initialize) << "did_initialize_";
  CHECK(!g_platform->init_audio_done_) << "!g_platform->init_audio_done_";

  TRACE_EVENT0("startup", "Starting Audio service task runner");
  media::AudioManager* audio_manager = g_platform->GetAudioManager();
  audio::InProcessAudioService::StartOn(audio_manager->GetTaskRunner());

  base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE, base::BindOnce([] {
        TRACE_EVENT0("startup", "Starting audio service");
        VLOG(1) << "Starting audio";
        GetAudioService();
      }));

  g_platform->core()->audio_system_ = CreateAudioSystemForAudioService();
  g_platform->init_audio_done_ = true;
}

// static
void Platform::InitTracing() {
  CHECK(g_platform) << "g_platform";
  CHECK(g_did_initialize) << "did_initialize_";
  CHECK(HasIOThread()) << "g_io_thread: Threading not initialized!";
  InitializeTracing();
  g_platform->core()->trace_manager_ = std::make_unique<TraceManager>();
}

// static
void Platform::StopIOThread() {
  // The service's requests live on "io_thread": end them there while it
  // still runs, so they are freed rather than left behind at exit.
  if (g_platform && g_platform->core()->api_service_)
    g_platform->core()->api_service_->Shutdown();
  std::unique_ptr<base::Thread> io_thread;
  {
    base::AutoLock lock(GetThreads().lock);
    io_thread = std::move(GetThreads().io_thread);
    GetThreads().io_task_runner = nullptr;
  }
  CHECK(io_thread) << "g_io_thread";
  io_thread->Stop();
}

// static
void Platform::MaybeInitUpdater() {
  updater::InstallUpdaterAndRegisterOrvo();
}

// static
base::FilePath Platform::GetDataPath() {
  CHECK(base::CommandLine::InitializedForCurrentProcess());
  const base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  base::FilePath path;
  if (command_line->HasSwitch(switches::kDataPath)) {
    path = command_line->GetSwitchValuePath(switches::kDataPath);
  } else {
    const bool path_exists = base::PathService::Get(ORVO_DIR_USER_DATA, &path);
    CHECK(path_exists) << "path_exists";
  }
  // Without a usable data directory nothing of the application can run: no
  // log, no local state, no single-instance guard.
  CHECK(!path.empty()) << "Data path must not be empty";
  CHECK(!base::PathExists(path) || base::DirectoryExists(path))
      << "Data path exists but is not a directory: " << path.value();
  if (!base::PathExists(path))
    CHECK(base::CreateDirectory(path)) << "Failed to create data path: " << path.value();
  return path;
}

// static
base::FilePath Platform::GetDocumentPath() {
  return GetUserConfigPath();
}

// static
UserDataMigrationResult Platform::MigrateUserDataToDocuments() {
  static std::atomic<bool> migrate_once{false};
  CHECK(!migrate_once.exchange(true)) << "!g_migrate_once.IsSet()";
  return MigrateUserDataToDocumentsImpl();
}

scoped_refptr<base::SingleThreadTaskRunner> Platform::GetMainThreadTaskRunner() {
  base::AutoLock lock(GetThreads().lock);
  CHECK(GetThreads().main_task_runner) << "g_main_task_runner.IsCreated()";
  return GetThreads().main_task_runner;
}

scoped_refptr<base::SingleThreadTaskRunner> Platform::GetIOTaskRunner() {
  base::AutoLock lock(GetThreads().lock);
  CHECK(GetThreads().io_thread) << "g_io_thread";
  return GetThreads().io_task_runner;
}

Platform::Core* Platform::core() {
  CHECK(impl_) << "platform used after Shutdown()";
  return impl_.get();
}

media::AudioManager* Platform::GetAudioManager() {
  if (!core()->audio_manager_) {
    core()->audio_manager_ = media::AudioManager::Create(std::make_unique<media::AudioThreadImpl>(),
                                                         MediaInternals::GetInstance());
  }
  return core()->audio_manager_.get();
}

media::AudioSystem* Platform::GetAudioSystem() {
  CHECK(core()->audio_system_) << "core()->audio_system_";
  return core()->audio_system_.get();
}

blink::AudioContext* Platform::GetAudioContext() {
  CHECK(IsMainThread()) << "IsMainThread()";
  if (!core()->audio_context_) {
    blink::AudioContextOptions options;
    options.sample_rate = kAudioContextSampleRate;
    core()->audio_context_ = blink::AudioContext::Create(options);
  }
  return core()->audio_context_.get();
}

TraceManager* Platform::GetTraceManager() {
  CHECK(core()->trace_manager_) << "core()->trace_manager_";
  return core()->trace_manager_.get();
}

scoped_refptr<APIService> Platform::GetAPIService() {
  if (!core()->api_service_) {
    // Made before "io_thread" runs, the service refuses every request.
    scoped_refptr<base::SingleThreadTaskRunner> io_task_runner;
    {
      base::AutoLock lock(GetThreads().lock);
      io_task_runner = GetThreads().io_task_runner;
    }
    core()->api_service_ =
        APIService::Create({base::Value::Dict(), kAPIRequestTimeout}, std::move(io_task_runner));
  }
  return core()->api_service_;
}

scoped_refptr<updater::BrowserUpdaterClient> Platform::GetUpdaterClient() {
  return updater::GetUpdaterClient();
}

void Platform::Shutdown() {
  impl_.reset();
}

bool IsMainThread() {
  return g_is_main_thread;
}

bool IsInTest() {
  return g_is_in_test.load();
}

void SetIsInTestForTesting(bool in_test) {
  g_is_in_test.store(in_test);
}

}  // namespace streamcore
