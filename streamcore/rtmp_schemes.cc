// Copyright Orvo Studio authors.
#include "streamcore/rtmp_schemes.h"

#include <atomic>

namespace streamcore {

namespace {

std::atomic<bool> g_rtmp_schemes_registered{false};

}  // namespace

void RegisterRTMPSchemes() {
  g_rtmp_schemes_registered.store(true, std::memory_order_release);
}

bool AreRTMPSchemesRegistered() {
  return g_rtmp_schemes_registered.load(std::memory_order_acquire);
}

}  // namespace streamcore
