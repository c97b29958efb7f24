// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/wtf.h"

#include <atomic>

#include "base/check.h"

namespace WTF {

namespace {

std::atomic<bool> g_initialized{false};
thread_local bool g_is_main_thread = false;

}  // namespace

void Initialize() {
  CHECK(!g_initialized.exchange(true)) << "!g_initialized";
  g_is_main_thread = true;
}

bool IsMainThread() {
  return g_is_main_thread;
}

}  // namespace WTF
