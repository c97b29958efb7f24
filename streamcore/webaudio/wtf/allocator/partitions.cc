// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/allocator/partitions.h"

#include <atomic>

namespace WTF {

namespace {

std::atomic<bool> g_partitions_initialized{false};

}  // namespace

// static
void Partitions::Initialize() {
  g_partitions_initialized.store(true);
}

// static
bool Partitions::IsInitialized() {
  return g_partitions_initialized.load();
}

}  // namespace WTF
