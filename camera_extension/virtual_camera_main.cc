// Copyright Orvo Studio authors.
// orvo-virtual-camera: publishes the virtual camera device on its socket and
// plays out what the application's virtual camera output sends it.
//
//   orvo-virtual-camera [--dump-y4m=DIR] [--v4l2-device=PATH]
//                       [--fault=consume-error|consume-hang]
//
// --dump-y4m writes the camera stream into Y4M files in DIR; --v4l2-device
// writes it to a video loopback device (only the path given). --fault makes
// the platform's side fail or never answer the sink's consume requests, for
// tests of the sink's retirement.

#include <memory>

#include "base/command_line.h"
#include "base/files/file_descriptor_watcher_posix.h"
#include "base/logging.h"
#include "base/message_loop/message_pump.h"
#include "base/run_loop.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/threading/thread.h"
#include "camera_extension/cmio/provider_service.h"
#include "camera_extension/extension_provider_source.h"
#include "camera_extension/v4l2_loopback_consumer.h"
#include "camera_extension/y4m_dump_consumer.h"
#include "streamcore/virtual_camera_contract.h"

namespace {

std::unique_ptr<base::Thread> StartQueue(const char* label) {
  auto thread = std::make_unique<base::Thread>(label);
  CHECK(thread->Start()) << "cannot start " << label;
  return thread;
}

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();

  cmio::ProviderService::Options options;
  options.socket_path = streamcore::VirtualCameraSocketPath(streamcore::kVirtualCameraDeviceUID);
  if (command_line.HasSwitch("fault")) {
    const std::string fault = command_line.GetSwitchValueASCII("fault");
    if (fault == "consume-error") {
      options.consume_fault = cmio::ProviderService::ConsumeFault::kError;
    } else if (fault == "consume-hang") {
      options.consume_fault = cmio::ProviderService::ConsumeFault::kHang;
    } else {
      LOG(ERROR) << "Unknown --fault value; expected consume-error or consume-hang";
      return 2;
    }
  }

  // The platform's queue: the socket, the protocol calls and their answers.
  auto sequence_manager = base::sequence_manager::CreateSequenceManagerOnCurrentThreadWithPump(
      base::MessagePump::Create(base::MessagePumpType::IO),
      base::sequence_manager::SequenceManager::Settings::Builder()
          .SetMessagePumpType(base::MessagePumpType::IO)
          .Build());
  auto main_queue =
      sequence_manager->CreateTaskQueue(base::sequence_manager::TaskQueue::Spec("platform"));
  sequence_manager->SetDefaultTaskRunner(main_queue->task_runner());
  base::FileDescriptorWatcher watcher_scope(main_queue->task_runner());

  auto timer_queue = StartQueue("sourceTimerQueue");
  auto configuration_queue = StartQueue("OrvoVirtualCamera.StreamConfiguration");
  auto consume_queue = StartQueue("OrvoVirtualCamera.SinkConsumer");

  // Lives for the whole process, as the platform expects of a provider.
  static std::shared_ptr<orvo_vcam::ExtensionProviderSource> providerSource =
      orvo_vcam::ExtensionProviderSource::Create({timer_queue->task_runner(),
                                                  configuration_queue->task_runner(),
                                                  consume_queue->task_runner()});

  auto service = cmio::ProviderService::Start(providerSource->provider(), options);
  if (!service.has_value()) {
    LOG(ERROR) << "The virtual camera cannot serve its device: " << service.error();
    return 1;
  }
  // Standing consumers: their failures are logged and stay theirs.
  if (command_line.HasSwitch("dump-y4m")) {
    (*service)->AddSampleConsumer(std::make_unique<orvo_vcam::Y4mDumpConsumer>(
        command_line.GetSwitchValuePath("dump-y4m")));
  }
  if (command_line.HasSwitch("v4l2-device")) {
    (*service)->AddSampleConsumer(std::make_unique<orvo_vcam::V4l2LoopbackConsumer>(
        command_line.GetSwitchValuePath("v4l2-device")));
  }
  LOG(INFO) << "Virtual camera serving " << options.socket_path.value();
  base::RunLoop().Run();
  return 0;
}
