// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_AUDIO_MANAGER_H_
#define STREAMCORE_CAPTURE_CAPTURE_AUDIO_MANAGER_H_

// The process-wide manager of shared audio captures: one capture session per
// key (the desktop, one application), leased by every audio input track that
// wants it and torn down when the last lease goes.
//
// The manager exists and lists its captures for diagnostics, but holds none:
// there are no leases, waiters or capture sessions yet, since no screen,
// window or audio capture exists. GetDebugSnapshot() returns the records a
// test set, which carry what the manager fills in from its entries. Get()
// does not yet check that it runs on the platform's main thread.
//
// Threading: main thread only. Ownership: created on first use by Get() and
// never destroyed.

#include <cstdint>
#include <string>
#include <vector>

namespace streamcore {

class CaptureAudioManager {
 public:
  // One shared capture, as the diagnostics show it.
  struct DebugEntryInfo {
    DebugEntryInfo();
    DebugEntryInfo(const DebugEntryInfo&);
    DebugEntryInfo& operator=(const DebugEntryInfo&);
    ~DebugEntryInfo();

    // The key's text form.
    std::string key;
    // "kOpening", "kStarting", "kStarted", "kClosing", "kClosed" or "<invalid>".
    std::string state;
    // Leases held, and the label of each, in lease order ("<unnamed>" for a
    // lease whose holder gave no label).
    uint64_t consumer_count = 0;
    std::vector<std::string> consumer_labels;
    // Waiters not yet served, and their labels, as for the leases.
    uint64_t pending_acquire_count = 0;
    std::vector<std::string> waiter_labels;
    uint64_t error_listener_count = 0;
    bool open_deferred = false;
    bool has_pending_source_error = false;
    // The readable form of the audio parameters; empty when none are known.
    std::string audio_params;
    // True for a capture that is being torn down.
    bool is_cleanup_entry = false;
  };

  static CaptureAudioManager& Get();

  CaptureAudioManager(const CaptureAudioManager&) = delete;
  CaptureAudioManager& operator=(const CaptureAudioManager&) = delete;

  // The live captures in key order, then those being torn down.
  std::vector<DebugEntryInfo> GetDebugSnapshot() const;

  // Until the manager holds captures: what GetDebugSnapshot() returns.
  void SetDebugSnapshotForTesting(std::vector<DebugEntryInfo> entries);

 private:
  CaptureAudioManager();
  ~CaptureAudioManager();

  std::vector<DebugEntryInfo> debug_entries_for_testing_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_AUDIO_MANAGER_H_
