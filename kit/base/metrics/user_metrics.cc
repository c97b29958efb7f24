// Copyright Orvo Studio authors.
#include "base/metrics/user_metrics.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/functional/bind.h"
#include "base/location.h"

namespace base {
namespace {

struct ActionState {
  std::mutex lock;
  std::vector<ActionCallback> callbacks;
  scoped_refptr<SingleThreadTaskRunner> task_runner;
};

ActionState& GetState() {
  static auto* state = new ActionState;  // Leaked: actions may come at exit.
  return *state;
}

void RunCallbacks(const std::string& action, TimeTicks action_time) {
  std::vector<ActionCallback> callbacks;
  {
    ActionState& state = GetState();
    std::lock_guard<std::mutex> lock(state.lock);
    callbacks = state.callbacks;
  }
  // Outside the lock: a callback may add or remove callbacks.
  for (const ActionCallback& callback : callbacks)
    callback.Run(action, action_time);
}

}  // namespace

void RecordAction(const UserMetricsAction& action) {
  RecordComputedAction(action.str_);
}

void RecordComputedAction(const std::string& action) {
  const TimeTicks action_time = TimeTicks::Now();
  scoped_refptr<SingleThreadTaskRunner> task_runner = GetRecordActionTaskRunner();
  if (task_runner && !task_runner->BelongsToCurrentThread()) {
    task_runner->PostTask(FROM_HERE, BindOnce(&RunCallbacks, action, action_time));
    return;
  }
  RunCallbacks(action, action_time);
}

void AddActionCallback(const ActionCallback& callback) {
  ActionState& state = GetState();
  std::lock_guard<std::mutex> lock(state.lock);
  state.callbacks.push_back(callback);
}

void RemoveActionCallback(const ActionCallback& callback) {
  ActionState& state = GetState();
  std::lock_guard<std::mutex> lock(state.lock);
  auto it = std::find(state.callbacks.begin(), state.callbacks.end(), callback);
  if (it != state.callbacks.end())
    state.callbacks.erase(it);
}

void SetRecordActionTaskRunner(scoped_refptr<SingleThreadTaskRunner> task_runner) {
  ActionState& state = GetState();
  std::lock_guard<std::mutex> lock(state.lock);
  state.task_runner = std::move(task_runner);
}

scoped_refptr<SingleThreadTaskRunner> GetRecordActionTaskRunner() {
  ActionState& state = GetState();
  std::lock_guard<std::mutex> lock(state.lock);
  return state.task_runner;
}

}  // namespace base
