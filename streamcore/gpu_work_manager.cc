// Copyright Orvo Studio authors.
#include "streamcore/gpu_work_manager.h"

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/trace_event/trace_event.h"
#include "include/gpu/GrDirectContext.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace streamcore {
namespace {

// The emulated GPU's manager: watches the command buffer of each submission
// and brings its final status back to the submitting sequence.
class GpuWorkManagerEmulated final : public GpuWorkManager {
 public:
  explicit GpuWorkManagerEmulated(std::shared_ptr<SkiaGpuContext> context)
      : gpu_context_(std::move(context)) {}
  ~GpuWorkManagerEmulated() override { DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_); }

  void FlushAndSubmit(base::OnceCallback<void(GpuWorkCompletionStatus)> callback) override {
    DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
    GrDirectContext* gr_context = gpu_context_->ganesh_context();
    CHECK(gr_context);
    if (gr_context->abandoned()) {
      std::move(callback).Run(GpuWorkCompletionStatus::kFailure);
      return;
    }
    gr_context->flush();
    sk_sp<GrEmulatedCommandBuffer> command_buffer = gr_context->currentCommandBuffer();
    if (!command_buffer || gr_context->abandoned()) {
      LOG(ERROR) << "GPU command buffer is unavailable or its context was abandoned";
      std::move(callback).Run(GpuWorkCompletionStatus::kFailure);
      return;
    }
    if (!command_buffer->hasWork()) {
      std::move(callback).Run(GpuWorkCompletionStatus::kSuccess);
      return;
    }
    ++pending_work_count_;
    TRACE_EVENT_BEGIN0("gpu", "GpuBusy");
    scoped_refptr<base::SequencedTaskRunner> runner =
        base::SequencedTaskRunner::GetCurrentDefault();
    auto on_completed = base::BindOnce(&GpuWorkManagerEmulated::OnCompleted,
                                       weak_factory_.GetWeakPtr(), std::move(callback));
    // The handler runs on the GPU thread; std::function needs a copyable
    // holder for the one-shot callback.
    auto holder = std::make_shared<base::OnceCallback<void(GpuWorkCompletionStatus)>>(
        std::move(on_completed));
    command_buffer->addCompletedHandler([runner, holder](GrEmulatedCommandBuffer::Status status) {
      const GpuWorkCompletionStatus result = status == GrEmulatedCommandBuffer::Status::kCompleted
                                                 ? GpuWorkCompletionStatus::kSuccess
                                                 : GpuWorkCompletionStatus::kFailure;
      runner->PostTask(FROM_HERE, base::BindOnce(std::move(*holder), result));
    });
    gr_context->submit();
  }

  bool IsGpuBusy() const override {
    DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
    return pending_work_count_ > 0;
  }

 private:
  void OnCompleted(base::OnceCallback<void(GpuWorkCompletionStatus)> callback,
                   GpuWorkCompletionStatus status) {
    DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
    --pending_work_count_;
    CHECK_GE(pending_work_count_, 0);
    TRACE_EVENT_END0("gpu", "GpuBusy");
    // Readbacks of the completed work are delivered here, on our thread.
    if (GrDirectContext* gr_context = gpu_context_->ganesh_context())
      gr_context->checkAsyncWorkCompletion();
    std::move(callback).Run(status);
  }

  const std::shared_ptr<SkiaGpuContext> gpu_context_;
  int32_t pending_work_count_ = 0;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<GpuWorkManagerEmulated> weak_factory_{this};
};

}  // namespace

// static
std::unique_ptr<GpuWorkManager> GpuWorkManager::Create(std::shared_ptr<SkiaGpuContext> context) {
  return std::make_unique<GpuWorkManagerEmulated>(std::move(context));
}

}  // namespace streamcore
