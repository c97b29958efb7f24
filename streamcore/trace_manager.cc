// Copyright Orvo Studio authors.
#include "streamcore/trace_manager.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"
#include "base/task/task_traits.h"
#include "base/trace_event/trace_config.h"
#include "streamcore/tracing_controller_impl.h"
#include "streamcore/tracing_service_controller.h"
#include "tracing/trace_startup.h"
#include "tracing/traced_process_impl.h"

namespace streamcore {

// static
const char TraceManager::kCategoryFilter[] =
    "*,audio,ui,sequence_manager,toplevel,toplevel.flow,disabled-by-default-base,"
    "disabled-by-default-memory-infra,disabled-by-default-skia,disabled-by-default-skia.gpu,"
    "disabled-by-default-skia.gpu.cache,disabled-by-default-skia.shaders,"
    "disabled-by-default-webaudio.audionode,disabled-by-default-mediastream,"
    "disabled-by-default-video_and_image_capture";

TraceManager::TraceManager() : controller_(std::make_unique<TracingControllerImpl>()) {}

TraceManager::~TraceManager() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  base::trace_event::TraceLog::GetInstance()->RemoveAsyncEnabledStateObserver(this);
}

void TraceManager::SetTracePath(const base::FilePath& path) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  trace_path_ = path;
}

void TraceManager::BeginTracing(base::RepeatingCallback<void(bool)> callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  callback_ = std::move(callback);
  base::trace_event::TraceLog::GetInstance()->AddAsyncEnabledStateObserver(
      weak_factory_.GetWeakPtr());
  controller_->StartTracing(base::trace_event::TraceConfig(kCategoryFilter, ""),
                            base::DoNothing());
}

void TraceManager::EndTracing() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::FilePath path = trace_path_;
  controller_->StopTracing(TracingController::CreateFileEndpoint(
      path,
      base::BindOnce(
          [](const base::FilePath& path) {
            LOG(INFO) << "Finished writing trace file to " << path.value();
          },
          path),
      base::TaskPriority::USER_BLOCKING));
}

bool TraceManager::IsTracing() const {
  return controller_->IsTracing();
}

void TraceManager::OnTraceLogEnabled() {
  if (callback_)
    callback_.Run(true);
}

void TraceManager::OnTraceLogDisabled() {
  if (callback_)
    callback_.Run(false);
}

void InitializeTracing() {
  // No tracer outside the process may record it.
  tracing::TracedProcessImpl::GetInstance()->SetAllowSystemTracingConsumerCallback(
      base::BindRepeating([] { return false; }));
  tracing::InitTracingPostThreadPoolStartAndFeatureList(/*enable_consumer=*/true);
  // Fixes the service connection to this (the main) thread.
  TracingServiceController::Get();
}

}  // namespace streamcore
