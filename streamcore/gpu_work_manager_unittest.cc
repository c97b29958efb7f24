// Copyright Orvo Studio authors.
#include "streamcore/gpu_work_manager.h"

#include <optional>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "include/core/SkCanvas.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace streamcore {
namespace {

class GpuWorkManagerTest : public testing::Test {
 protected:
  sk_sp<SkSurface> DrawSomething() {
    sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(
        context_->ganesh_context(), skgpu::Budgeted::kNo, SkImageInfo::MakeN32Premul(32, 32));
    surface->getCanvas()->clear(SK_ColorRED);
    return surface;
  }

  base::test::TaskEnvironment task_environment_;
  std::shared_ptr<SkiaGpuContext> context_ = SkiaGpuContext::Create();
  std::unique_ptr<GpuWorkManager> manager_ = GpuWorkManager::Create(context_);
};

TEST_F(GpuWorkManagerTest, NothingRecordedSucceedsAtOnce) {
  std::optional<GpuWorkCompletionStatus> status;
  manager_->FlushAndSubmit(base::BindOnce(
      [](std::optional<GpuWorkCompletionStatus>* out, GpuWorkCompletionStatus s) { *out = s; },
      &status));
  EXPECT_EQ(status, GpuWorkCompletionStatus::kSuccess);
  EXPECT_FALSE(manager_->IsGpuBusy());
}

TEST_F(GpuWorkManagerTest, RecordedWorkIsBusyUntilItsCompletionRunsOnTheSequence) {
  sk_sp<SkSurface> surface = DrawSomething();
  base::RunLoop run_loop;
  std::optional<GpuWorkCompletionStatus> status;
  manager_->FlushAndSubmit(base::BindOnce(
      [](std::optional<GpuWorkCompletionStatus>* out, base::OnceClosure quit,
         GpuWorkCompletionStatus s) {
        *out = s;
        std::move(quit).Run();
      },
      &status, run_loop.QuitClosure()));
  EXPECT_FALSE(status.has_value());
  EXPECT_TRUE(manager_->IsGpuBusy());
  run_loop.Run();
  EXPECT_EQ(status, GpuWorkCompletionStatus::kSuccess);
  EXPECT_FALSE(manager_->IsGpuBusy());
}

TEST_F(GpuWorkManagerTest, FailedSubmissionAndAbandonedContextReportFailure) {
  sk_sp<SkSurface> surface = DrawSomething();
  context_->ganesh_context()->injectSubmitFailureForTesting();
  base::RunLoop run_loop;
  std::optional<GpuWorkCompletionStatus> status;
  manager_->FlushAndSubmit(base::BindOnce(
      [](std::optional<GpuWorkCompletionStatus>* out, base::OnceClosure quit,
         GpuWorkCompletionStatus s) {
        *out = s;
        std::move(quit).Run();
      },
      &status, run_loop.QuitClosure()));
  run_loop.Run();
  EXPECT_EQ(status, GpuWorkCompletionStatus::kFailure);

  context_->ganesh_context()->abandonContext();
  status.reset();
  manager_->FlushAndSubmit(base::BindOnce(
      [](std::optional<GpuWorkCompletionStatus>* out, GpuWorkCompletionStatus s) { *out = s; },
      &status));
  EXPECT_EQ(status, GpuWorkCompletionStatus::kFailure);
}

TEST_F(GpuWorkManagerTest, CompletionAfterDestructionIsDropped) {
  sk_sp<SkSurface> surface = DrawSomething();
  bool ran = false;
  manager_->FlushAndSubmit(
      base::BindOnce([](bool* ran, GpuWorkCompletionStatus) { *ran = true; }, &ran));
  manager_.reset();
  context_->ganesh_context()->syncCpu();
  base::RunLoop().RunUntilIdle();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace streamcore
