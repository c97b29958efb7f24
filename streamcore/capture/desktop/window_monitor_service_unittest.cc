// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_monitor_service.h"

#include <map>
#include <string>
#include <vector>

#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"

namespace streamcore {
namespace {

struct ScriptedWindow {
  std::string title;
  bool fullscreen = false;
};

// A window list the test writes; each refresh takes the current script.
class ScriptedDelegate final : public WindowMonitorDelegate {
 public:
  explicit ScriptedDelegate(std::map<int64_t, ScriptedWindow>* script, base::Lock* lock)
      : script_(script), lock_(lock) {}

 protected:
  void RefreshWindows(WindowMap& cache) override {
    base::AutoLock hold(*lock_);
    std::erase_if(cache, [&](const auto& entry) { return !script_->contains(entry.first); });
    for (const auto& [id, window] : *script_) {
      scoped_refptr<WindowState>& state = cache[id];
      if (!state)
        state = base::MakeRefCounted<WindowState>(id, 1, "app", "App");
      state->ResetChanged();
      if (state->ExchangeFullscreen(window.fullscreen) != window.fullscreen)
        state->SetChanged();
      state->SetWindowTitle(window.title);
    }
  }

 private:
  std::map<int64_t, ScriptedWindow>* const script_;
  base::Lock* const lock_;
};

class RecordingObserver final : public WindowMonitorObserver {
 public:
  void OnWindowChanges(const WindowChanges& changes) override {
    std::string text;
    for (const auto& w : changes.added)
      text += "+" + w->window_title();
    for (const auto& w : changes.updated)
      text += "~" + w->window_title();
    for (const auto& w : changes.removed)
      text += "-" + w->window_title();
    events.push_back(text);
  }
  void OnFullscreenChanged(scoped_refptr<WindowState> window) override {
    events.push_back("fullscreen " + (window ? window->window_title() : std::string("none")));
  }
  std::vector<std::string> events;
};

class WindowMonitorServiceTest : public testing::Test {
 protected:
  void SetScript(std::map<int64_t, ScriptedWindow> script) {
    base::AutoLock hold(lock_);
    script_ = std::move(script);
  }
  // Lets two polls happen (the delegate reads the list at most once a
  // second).
  void RunPolls() { environment_.FastForwardBy(base::Milliseconds(2100)); }

  base::test::TaskEnvironment environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  base::Lock lock_;
  std::map<int64_t, ScriptedWindow> script_;
};

TEST_F(WindowMonitorServiceTest, ObserversHearEachChangeOnceAndNothingWhenNothingChanged) {
  SetScript({{1, {"Editor", false}}, {2, {"Terminal", false}}});
  auto service = base::MakeRefCounted<WindowMonitorService>(
      base::Milliseconds(100), std::make_unique<ScriptedDelegate>(&script_, &lock_));
  RecordingObserver observer;
  service->AddObserver(&observer);
  service->StartMonitoring();
  RunPolls();
  EXPECT_EQ(observer.events, (std::vector<std::string>{"+Editor+Terminal"}));

  SetScript({{1, {"Editor - notes", true}}});
  RunPolls();
  SetScript({{1, {"Editor - notes", false}}});
  RunPolls();
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{"+Editor+Terminal", "~Editor - notes-Terminal",
                                      "fullscreen Editor - notes", "~Editor - notes",
                                      "fullscreen none"}));
  service->RemoveObserver(&observer);
  service->Shutdown();
  environment_.RunUntilIdle();
}

}  // namespace
}  // namespace streamcore
