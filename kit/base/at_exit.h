// Copyright Orvo Studio authors.
#ifndef BASE_AT_EXIT_H_
#define BASE_AT_EXIT_H_

// Runs registered clean-up work at a known point of shutdown instead of in
// the C library's atexit(), whose order relative to static destructors and
// other threads is unknowable. The process's main function owns one
// AtExitManager for its whole run; when it is destroyed (or on
// ProcessCallbacksNow()), the registered callbacks and tasks run once each,
// last registered first.
//
// Guarantees: LIFO order; each callback runs exactly once; one registered
// while the callbacks are being run also runs before processing ends.
// Registering with no manager alive is a bug in our code (checked).
//
// Tests: a ShadowingAtExitManager hides the current manager while it lives,
// so a test's registrations run when the test's shadow ends, not at process
// exit. Shadows nest.
//
// Threading: Register* and ProcessCallbacksNow may be called from any thread;
// callbacks run on the thread that processes them, normally the main thread
// once other threads have stopped. Construction and destruction belong to the
// main thread.
//
//   int main(int argc, char** argv) {
//     base::AtExitManager exit_manager;
//     ...
//   }

#include <vector>

#include "base/functional/callback.h"
#include "base/synchronization/lock.h"

namespace base {

class AtExitManager {
 public:
  using AtExitCallbackType = void (*)(void*);

  AtExitManager();
  AtExitManager(const AtExitManager&) = delete;
  AtExitManager& operator=(const AtExitManager&) = delete;
  // Runs the registered callbacks (unless DisableAllAtExitManagers() was
  // called) and makes the manager it shadowed current again.
  virtual ~AtExitManager();

  // Runs `func(param)` at exit.
  static void RegisterCallback(AtExitCallbackType func, void* param);
  // Runs `task` at exit.
  static void RegisterTask(OnceClosure task);

  // Runs every callback registered so far, now, in LIFO order.
  static void ProcessCallbacksNow();

  // After this no manager runs its callbacks on destruction; for a process
  // that is about to end abruptly in a known state (forked children).
  static void DisableAllAtExitManagers();

 protected:
  // With `shadow` true, a manager may be created while another is alive.
  explicit AtExitManager(bool shadow);

 private:
  Lock lock_;
  std::vector<OnceClosure> stack_;
  AtExitManager* const next_manager_;  // The shadowed manager, or null.
};

// A manager for tests, allowed while another manager is alive (see above).
class ShadowingAtExitManager : public AtExitManager {
 public:
  ShadowingAtExitManager();
};

}  // namespace base

#endif  // BASE_AT_EXIT_H_
