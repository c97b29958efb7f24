// Copyright Orvo Studio authors.
#include "streamcore/metrics/memory_batcher_delegate.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/logging.h"
#include "base/values.h"

namespace streamcore {

MemoryBatcherDelegate::MemoryBatcherDelegate(std::string prefs_id, std::string session_id)
    : prefs_id_(std::move(prefs_id)), session_id_(std::move(session_id)) {
  base::Value::Dict ids;
  ids.Set("prefsId", prefs_id_);
  ids.Set("sessionId", session_id_);
  LOG(INFO) << ids.DebugString();
}

MemoryBatcherDelegate::~MemoryBatcherDelegate() = default;

void MemoryBatcherDelegate::AddEvent(genapi::MetricsEvent event) {
  // The identifiers travel once, at list level.
  event.prefs_id.reset();
  event.session_id.reset();
  pending_.events.push_back(std::move(event));
}

const genapi::MetricsEventList* MemoryBatcherDelegate::PrepareNextBatch(size_t max_events) {
  if (user_id_)
    batch_.user_id = user_id_;
  batch_.prefs_id = prefs_id_;
  batch_.session_id = session_id_;
  if (batch_.events.size() < max_events) {
    const size_t take = std::min(pending_.events.size(), max_events - batch_.events.size());
    auto first = pending_.events.begin();
    auto last = first + static_cast<std::ptrdiff_t>(take);
    batch_.events.insert(batch_.events.end(), std::make_move_iterator(first), std::make_move_iterator(last));
    pending_.events.erase(first, last);
  }
  return &batch_;
}

void MemoryBatcherDelegate::MarkBatchSent() {
  batch_.events.clear();
  batch_.user_id.reset();
}

void MemoryBatcherDelegate::MarkBatchFailed() {}

void MemoryBatcherDelegate::Purge(bool keep_events) {
  if (keep_events)
    return;
  pending_.events.clear();
  batch_ = genapi::MetricsEventList();
}

bool MemoryBatcherDelegate::HasPendingEvents() const {
  return user_id_ && (!pending_.events.empty() || !batch_.events.empty());
}

bool MemoryBatcherDelegate::IsReady() const {
  return user_id_.has_value();
}

void MemoryBatcherDelegate::OnUserDataUpdated(const std::optional<genapi::User>& user) {
  if (user)
    user_id_ = user->id;
  else
    user_id_.reset();
}

}  // namespace streamcore
