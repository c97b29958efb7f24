// Copyright Orvo Studio authors.
#include "streamcore/webaudio/deferred_task_handler.h"

#include <algorithm>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_summing_junction.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace blink {

void* DeferredTaskHandler::operator new(size_t size) {
  return WTF::Partitions::FastMalloc(size, "blink::DeferredTaskHandler");
}

void DeferredTaskHandler::operator delete(void* ptr) {
  WTF::Partitions::FastFree(ptr);
}

// static
scoped_refptr<DeferredTaskHandler> DeferredTaskHandler::Create(
    scoped_refptr<base::SingleThreadTaskRunner> task_runner) {
  return base::WrapRefCounted(new DeferredTaskHandler(std::move(task_runner)));
}

DeferredTaskHandler::DeferredTaskHandler(scoped_refptr<base::SingleThreadTaskRunner> task_runner)
    : task_runner_(std::move(task_runner)) {}

DeferredTaskHandler::~DeferredTaskHandler() = default;

DeferredTaskHandler::GraphAutoLocker::GraphAutoLocker(const BaseAudioContext* context)
    : handler_(context->GetDeferredTaskHandler()) {
  handler_.lock();
}

void DeferredTaskHandler::lock() {
  graph_lock_.lock();
}

void DeferredTaskHandler::unlock() {
  graph_lock_.unlock();
}

bool DeferredTaskHandler::TryLock() {
  if (IsAudioThread()) {
    return graph_lock_.TryLock();
  }
  lock();
  return true;
}

void DeferredTaskHandler::SetAudioThreadToCurrentThread() {
  audio_thread_.store(WTF::CurrentThread(), std::memory_order_relaxed);
}

bool DeferredTaskHandler::IsAudioThread() const {
  const base::PlatformThreadId audio_thread = audio_thread_.load(std::memory_order_relaxed);
  return audio_thread != base::kInvalidThreadId && audio_thread == WTF::CurrentThread();
}

// static
bool DeferredTaskHandler::ListContains(const std::vector<scoped_refptr<AudioHandler>>& list,
                                       const AudioHandler* handler) {
  return std::any_of(list.begin(), list.end(), [handler](const auto& h) { return h.get() == handler; });
}

void DeferredTaskHandler::AddChangedChannelCountMode(AudioHandler* handler) {
  deferred_count_mode_change_.insert(handler);
}

void DeferredTaskHandler::RemoveChangedChannelCountMode(AudioHandler* handler) {
  deferred_count_mode_change_.erase(handler);
}

void DeferredTaskHandler::AddChangedChannelInterpretation(AudioHandler* handler) {
  deferred_channel_interpretation_change_.insert(handler);
}

void DeferredTaskHandler::RemoveChangedChannelInterpretation(AudioHandler* handler) {
  deferred_channel_interpretation_change_.erase(handler);
}

void DeferredTaskHandler::MarkSummingJunctionDirty(AudioSummingJunction* junction) {
  dirty_summing_junctions_.insert(junction);
}

void DeferredTaskHandler::RemoveMarkedSummingJunction(AudioSummingJunction* junction) {
  dirty_summing_junctions_.erase(junction);
}

void DeferredTaskHandler::MarkAudioNodeOutputDirty(AudioNodeOutput* output) {
  dirty_audio_node_outputs_.insert(output);
}

void DeferredTaskHandler::RemoveMarkedAudioNodeOutput(AudioNodeOutput* output) {
  dirty_audio_node_outputs_.erase(output);
}

void DeferredTaskHandler::AddAutomaticPullNode(scoped_refptr<AudioHandler> handler) {
  if (!ListContains(automatic_pull_handlers_, handler.get())) {
    automatic_pull_handlers_.push_back(std::move(handler));
    automatic_pull_handlers_count_.store(automatic_pull_handlers_.size());
    automatic_pull_handlers_need_updating_ = true;
  }
}

void DeferredTaskHandler::RemoveAutomaticPullNode(AudioHandler* handler) {
  auto it = std::find_if(automatic_pull_handlers_.begin(), automatic_pull_handlers_.end(),
                         [handler](const auto& h) { return h.get() == handler; });
  if (it != automatic_pull_handlers_.end()) {
    automatic_pull_handlers_.erase(it);
    automatic_pull_handlers_count_.store(automatic_pull_handlers_.size());
    automatic_pull_handlers_need_updating_ = true;
  }
}

void DeferredTaskHandler::AddRenderingOrphanHandler(scoped_refptr<AudioHandler> handler) {
  rendering_orphan_handlers_.push_back(std::move(handler));
}

void DeferredTaskHandler::AddTailProcessingHandler(scoped_refptr<AudioHandler> handler) {
  if (!ListContains(tail_processing_handlers_, handler.get())) {
    tail_processing_handlers_.push_back(std::move(handler));
  }
}

void DeferredTaskHandler::RemoveTailProcessingHandler(AudioHandler* handler, bool disable_outputs) {
  auto matches = [handler](const auto& h) { return h.get() == handler; };
  auto it = std::find_if(tail_processing_handlers_.begin(), tail_processing_handlers_.end(), matches);
  if (it != tail_processing_handlers_.end()) {
    scoped_refptr<AudioHandler> kept = std::move(*it);
    tail_processing_handlers_.erase(it);
    if (disable_outputs) {
      finished_tail_processing_handlers_.push_back(std::move(kept));
    }
    return;
  }
  auto finished = std::find_if(finished_tail_processing_handlers_.begin(), finished_tail_processing_handlers_.end(),
                               matches);
  if (finished != finished_tail_processing_handlers_.end()) {
    finished_tail_processing_handlers_.erase(finished);
  }
}

void DeferredTaskHandler::HandleDeferredTasks() {
  for (AudioHandler* handler : deferred_count_mode_change_) {
    handler->UpdateChannelCountMode();
  }
  deferred_count_mode_change_.clear();
  for (AudioHandler* handler : deferred_channel_interpretation_change_) {
    handler->UpdateChannelInterpretation();
  }
  deferred_channel_interpretation_change_.clear();
  for (AudioSummingJunction* junction : dirty_summing_junctions_) {
    junction->UpdateRenderingState();
  }
  dirty_summing_junctions_.clear();
  // Outputs marked dirty by these updates land in the fresh set and wait for
  // the next boundary.
  std::set<AudioNodeOutput*> outputs;
  outputs.swap(dirty_audio_node_outputs_);
  for (AudioNodeOutput* output : outputs) {
    output->UpdateRenderingState();
  }
  if (automatic_pull_handlers_need_updating_ && automatic_pull_handlers_lock_.Try()) {
    rendering_automatic_pull_handlers_ = automatic_pull_handlers_;
    automatic_pull_handlers_need_updating_ = false;
    automatic_pull_handlers_lock_.Release();
  }
  UpdateTailProcessingHandlers();
}

void DeferredTaskHandler::UpdateTailProcessingHandlers() {
  for (size_t k = tail_processing_handlers_.size(); k > 0; --k) {
    AudioHandler* handler = tail_processing_handlers_[k - 1].get();
    if (handler->PropagatesSilence()) {
      RemoveTailProcessingHandler(handler, /*disable_outputs=*/true);
    }
  }
}

void DeferredTaskHandler::BreakConnections() {
  for (scoped_refptr<AudioHandler>& handler : finished_source_handlers_) {
    scoped_refptr<AudioHandler> kept = handler;
    auto it = std::find(active_source_handlers_.begin(), active_source_handlers_.end(), kept);
    if (it != active_source_handlers_.end()) {
      active_source_handlers_.erase(it);
    }
    kept->BreakConnectionWithLock();
  }
  finished_source_handlers_.clear();
}

void DeferredTaskHandler::RequestToDeleteHandlersOnMainThread() {
  if (rendering_orphan_handlers_.empty() && finished_tail_processing_handlers_.empty()) {
    return;
  }
  for (scoped_refptr<AudioHandler>& handler : rendering_orphan_handlers_) {
    deletable_orphan_handlers_.push_back(std::move(handler));
  }
  rendering_orphan_handlers_.clear();
  if (task_runner_) {
    task_runner_->PostTask(FROM_HERE, base::BindOnce(&DeferredTaskHandler::DeleteHandlersOnMainThread,
                                                     scoped_refptr<DeferredTaskHandler>(this)));
  }
}

bool DeferredTaskHandler::HasAutomaticPullNodes() {
  return automatic_pull_handlers_count_.load() > 0;
}

void DeferredTaskHandler::ProcessAutomaticPullNodes(unsigned frames_to_process) {
  if (!automatic_pull_handlers_lock_.Try()) {
    return;
  }
  for (const scoped_refptr<AudioHandler>& handler : rendering_automatic_pull_handlers_) {
    handler->ProcessIfNecessary(frames_to_process);
  }
  automatic_pull_handlers_lock_.Release();
}

void DeferredTaskHandler::NotifySourceNodeStartedProcessing(scoped_refptr<AudioHandler> handler) {
  if (!ListContains(active_source_handlers_, handler.get())) {
    active_source_handlers_.push_back(std::move(handler));
  }
}

void DeferredTaskHandler::NotifySourceNodeFinishedProcessing(scoped_refptr<AudioHandler> handler) {
  finished_source_handlers_.push_back(std::move(handler));
}

void DeferredTaskHandler::DeleteHandlersOnMainThread() {
  GraphAutoLocker locker(*this);
  deletable_orphan_handlers_.clear();
  DisableOutputsForTailProcessing();
}

void DeferredTaskHandler::DisableOutputsForTailProcessing() {
  std::vector<scoped_refptr<AudioHandler>> finished;
  finished.swap(finished_tail_processing_handlers_);
  for (const scoped_refptr<AudioHandler>& handler : finished) {
    handler->DisableOutputs();
  }
}

void DeferredTaskHandler::FinishTailProcessing() {
  GraphAutoLocker locker(*this);
  while (!tail_processing_handlers_.empty() || !finished_tail_processing_handlers_.empty()) {
    std::vector<scoped_refptr<AudioHandler>> tails;
    tails.swap(tail_processing_handlers_);
    for (const scoped_refptr<AudioHandler>& handler : tails) {
      handler->DisableOutputs();
    }
    DisableOutputsForTailProcessing();
  }
}

void DeferredTaskHandler::ClearHandlersToBeDeleted() {
  GraphAutoLocker locker(*this);
  {
    base::AutoLock pull_locked(automatic_pull_handlers_lock_);
    rendering_automatic_pull_handlers_.clear();
  }
  tail_processing_handlers_.clear();
  rendering_orphan_handlers_.clear();
  deletable_orphan_handlers_.clear();
  automatic_pull_handlers_.clear();
  automatic_pull_handlers_count_.store(0);
  finished_source_handlers_.clear();
  active_source_handlers_.clear();
}

void DeferredTaskHandler::ClearContextFromOrphanHandlers() {
  GraphAutoLocker locker(*this);
  for (const scoped_refptr<AudioHandler>& handler : rendering_orphan_handlers_) {
    handler->ClearContext();
  }
  for (const scoped_refptr<AudioHandler>& handler : deletable_orphan_handlers_) {
    handler->ClearContext();
  }
}

void DeferredTaskHandler::ContextWillBeDestroyed() {
  ClearContextFromOrphanHandlers();
  ClearHandlersToBeDeleted();
}

}  // namespace blink
