// Copyright Orvo Studio authors.
#include "streamcore/capture/capture_audio_manager.h"

#include <utility>

namespace streamcore {

CaptureAudioManager::DebugEntryInfo::DebugEntryInfo() = default;
CaptureAudioManager::DebugEntryInfo::DebugEntryInfo(const DebugEntryInfo&) = default;
CaptureAudioManager::DebugEntryInfo& CaptureAudioManager::DebugEntryInfo::operator=(
    const DebugEntryInfo&) = default;
CaptureAudioManager::DebugEntryInfo::~DebugEntryInfo() = default;

// static
CaptureAudioManager& CaptureAudioManager::Get() {
  // Never destroyed: leases may still be returned while the process exits.
  static CaptureAudioManager* manager = new CaptureAudioManager();
  return *manager;
}

CaptureAudioManager::CaptureAudioManager() = default;
CaptureAudioManager::~CaptureAudioManager() = default;

std::vector<CaptureAudioManager::DebugEntryInfo> CaptureAudioManager::GetDebugSnapshot() const {
  return debug_entries_for_testing_;
}

void CaptureAudioManager::SetDebugSnapshotForTesting(std::vector<DebugEntryInfo> entries) {
  debug_entries_for_testing_ = std::move(entries);
}

}  // namespace streamcore
