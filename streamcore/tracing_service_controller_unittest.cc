// Copyright Orvo Studio authors.
#include "streamcore/tracing_service_controller.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/task/bind_post_task.h"
#include "base/test/expect_in_child.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "tracing/test/traced_processes.h"

namespace streamcore {
namespace {

constexpr base::ProcessId kChildPid = 4242;

std::vector<base::ProcessId> TracedProcesses() {
  return tracing::test::GetTracedProcesses(GetTracingService());
}

// Counts the channels it was asked to bind, and keeps them open.
struct ChildProcess {
  void Bind(tracing::PendingReceiver<tracing::mojom::TracedProcess> receiver) {
    ++binds;
    receivers.push_back(std::move(receiver));
  }
  int binds = 0;
  std::vector<tracing::PendingReceiver<tracing::mojom::TracedProcess>> receivers;
};

class TracingServiceControllerTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
};

TEST_F(TracingServiceControllerTest, TheFirstRegistrationOfAProcessStays) {
  EXPECT_IN_CHILD({
    ChildProcess first;
    ChildProcess second;
    auto& controller = TracingServiceController::Get();
    auto keep = controller.RegisterClient(
        kChildPid, base::BindRepeating(&ChildProcess::Bind, base::Unretained(&first)));
    auto ignored = controller.RegisterClient(
        kChildPid, base::BindRepeating(&ChildProcess::Bind, base::Unretained(&second)));
    const std::vector<base::ProcessId> pids = TracedProcesses();
    CHILD_EXPECT(first.binds == 1);
    CHILD_EXPECT(second.binds == 0);
    CHILD_EXPECT(pids.size() == 2);
    CHILD_EXPECT(std::count(pids.begin(), pids.end(), kChildPid) == 1);
    CHILD_EXPECT(std::count(pids.begin(), pids.end(), base::GetCurrentProcId()) == 1);
  });
}

TEST_F(TracingServiceControllerTest, AClientRegisteredLaterJoinsTheRunningServiceFromAnyThread) {
  EXPECT_IN_CHILD({
    auto& controller = TracingServiceController::Get();
    CHILD_EXPECT(TracedProcesses().size() == 1);
    ChildProcess child;
    TracingServiceController::ClientRegistration registration;
    base::Thread other("Registrar");
    CHILD_EXPECT(other.Start());
    other.task_runner()->PostTask(
        FROM_HERE, base::BindOnce(
                       [](TracingServiceController* controller, ChildProcess* child,
                          TracingServiceController::ClientRegistration* registration) {
                         *registration = controller->RegisterClient(
                             kChildPid,
                             base::BindRepeating(&ChildProcess::Bind, base::Unretained(child)));
                       },
                       &controller, &child, &registration));
    other.Stop();
    // The registration hops to this thread.
    base::RunLoop().RunUntilIdle();
    CHILD_EXPECT(TracedProcesses().size() == 2);
    CHILD_EXPECT(child.binds == 1);

    // Removed: a restarted service no longer asks for it.
    registration = TracingServiceController::ClientRegistration();
    base::RunLoop().RunUntilIdle();
    GetTracingService().reset();
    CHILD_EXPECT(TracedProcesses().size() == 1);
    CHILD_EXPECT(child.binds == 1);
  });
}

}  // namespace
}  // namespace streamcore
