// Copyright Orvo Studio authors.
#include "streamcore/native_screen.h"

#include <atomic>

#include "base/no_destructor.h"

namespace streamcore {

namespace {

// Set once the screen object exists, so that later calls skip even the
// guard of the function-local static.
std::atomic<bool> g_native_screen_ensured{false};
std::atomic<int> g_native_screens_created{0};

// Where the display kit's native screen will be held.
class NativeScreen {
 public:
  NativeScreen() { g_native_screens_created.fetch_add(1); }
  NativeScreen(const NativeScreen&) = delete;
  NativeScreen& operator=(const NativeScreen&) = delete;
};

}  // namespace

void EnsureNativeScreenInstance() {
  if (g_native_screen_ensured.load())
    return;
  // Function-local statics are initialised once, and callers racing the first
  // call wait for it to finish.
  [[maybe_unused]] static base::NoDestructor<NativeScreen> screen;
  g_native_screen_ensured.exchange(true);
}

int NativeScreenInstancesCreatedForTesting() {
  return g_native_screens_created.load();
}

}  // namespace streamcore
