// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_DEFERRED_TASK_HANDLER_H_
#define STREAMCORE_WEBAUDIO_DEFERRED_TASK_HANDLER_H_

// Where the main thread's graph edits meet the render thread. Owns the graph
// lock that every change of the graph's shape takes (blocking, on the main
// thread) and collects the work the render thread must apply itself at
// quantum boundaries: channel modes and interpretations, rendering snapshots
// of junctions and outputs, the automatically pulled handlers, tails and
// orphans. The render thread only ever tries the lock; when it is busy the
// work waits for a later boundary and rendering goes on with the old state.
//
// Threading: registrations with the graph lock held; HandleDeferredTasks,
// BreakConnections, RequestToDeleteHandlersOnMainThread and the automatic
// pull operations on the audio thread; deletions on the main thread.
// Ownership: reference counted by the context, handlers, junctions and
// parameters; holds references to orphans, tails and pull handlers.

#include <atomic>
#include <set>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/platform_thread.h"
#include "streamcore/webaudio/wtf/recursive_mutex.h"

namespace blink {

class AudioHandler;
class AudioNodeOutput;
class AudioSummingJunction;
class BaseAudioContext;

class DeferredTaskHandler : public base::RefCountedThreadSafe<DeferredTaskHandler> {
 public:
  static constexpr unsigned RenderQuantumFrames() { return 128; }

  static scoped_refptr<DeferredTaskHandler> Create(scoped_refptr<base::SingleThreadTaskRunner> task_runner);

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  // The graph lock.
  void lock();
  void unlock();
  // On the audio thread a try; elsewhere a blocking take that returns true.
  bool TryLock();
  bool IsGraphOwner() const { return graph_lock_.IsHeldByCurrentThread(); }

  void SetAudioThreadToCurrentThread();
  bool IsAudioThread() const;

  // Registration (graph lock held).
  void AddChangedChannelCountMode(AudioHandler* handler);
  void RemoveChangedChannelCountMode(AudioHandler* handler);
  void AddChangedChannelInterpretation(AudioHandler* handler);
  void RemoveChangedChannelInterpretation(AudioHandler* handler);
  void MarkSummingJunctionDirty(AudioSummingJunction* junction);
  void RemoveMarkedSummingJunction(AudioSummingJunction* junction);
  void MarkAudioNodeOutputDirty(AudioNodeOutput* output);
  void RemoveMarkedAudioNodeOutput(AudioNodeOutput* output);
  void AddAutomaticPullNode(scoped_refptr<AudioHandler> handler);
  void RemoveAutomaticPullNode(AudioHandler* handler);
  void AddRenderingOrphanHandler(scoped_refptr<AudioHandler> handler);
  void AddTailProcessingHandler(scoped_refptr<AudioHandler> handler);
  void RemoveTailProcessingHandler(AudioHandler* handler, bool disable_outputs);
  bool AcceptsTailProcessing() const { return accepts_tail_processing_; }
  void StopAcceptingTailProcessing() { accepts_tail_processing_ = false; }

  // Audio thread.
  void HandleDeferredTasks();
  void BreakConnections();
  void RequestToDeleteHandlersOnMainThread();
  bool HasAutomaticPullNodes();
  void ProcessAutomaticPullNodes(unsigned frames_to_process);

  // Source bookkeeping.
  void NotifySourceNodeStartedProcessing(scoped_refptr<AudioHandler> handler);
  void NotifySourceNodeFinishedProcessing(scoped_refptr<AudioHandler> handler);
  // Graph lock held.
  const std::vector<scoped_refptr<AudioHandler>>& ActiveSourceHandlers() const { return active_source_handlers_; }

  // Main thread.
  void DeleteHandlersOnMainThread();
  void FinishTailProcessing();
  void ClearHandlersToBeDeleted();
  void ClearContextFromOrphanHandlers();
  void ContextWillBeDestroyed();
  void DisableOutputsForTailProcessing();

  // RAII over lock()/unlock().
  class GraphAutoLocker {
   public:
    explicit GraphAutoLocker(DeferredTaskHandler& handler) : handler_(handler) { handler_.lock(); }
    explicit GraphAutoLocker(const BaseAudioContext* context);
    GraphAutoLocker(const GraphAutoLocker&) = delete;
    GraphAutoLocker& operator=(const GraphAutoLocker&) = delete;
    ~GraphAutoLocker() { handler_.unlock(); }

   private:
    DeferredTaskHandler& handler_;
  };

 private:
  friend class base::RefCountedThreadSafe<DeferredTaskHandler>;
  explicit DeferredTaskHandler(scoped_refptr<base::SingleThreadTaskRunner> task_runner);
  ~DeferredTaskHandler();

  void UpdateTailProcessingHandlers();
  static bool ListContains(const std::vector<scoped_refptr<AudioHandler>>& list, const AudioHandler* handler);

  std::vector<scoped_refptr<AudioHandler>> automatic_pull_handlers_;
  std::atomic<size_t> automatic_pull_handlers_count_{0};
  std::vector<scoped_refptr<AudioHandler>> rendering_automatic_pull_handlers_;
  bool automatic_pull_handlers_need_updating_ = false;
  std::set<AudioHandler*> deferred_count_mode_change_;
  std::set<AudioHandler*> deferred_channel_interpretation_change_;
  std::set<AudioSummingJunction*> dirty_summing_junctions_;
  std::set<AudioNodeOutput*> dirty_audio_node_outputs_;
  std::vector<scoped_refptr<AudioHandler>> rendering_orphan_handlers_;
  std::vector<scoped_refptr<AudioHandler>> deletable_orphan_handlers_;
  std::vector<scoped_refptr<AudioHandler>> tail_processing_handlers_;
  std::vector<scoped_refptr<AudioHandler>> finished_tail_processing_handlers_;
  bool accepts_tail_processing_ = true;
  std::vector<scoped_refptr<AudioHandler>> active_source_handlers_;
  std::vector<scoped_refptr<AudioHandler>> finished_source_handlers_;
  scoped_refptr<base::SingleThreadTaskRunner> task_runner_;
  WTF::RecursiveMutex graph_lock_;
  base::Lock automatic_pull_handlers_lock_;
  std::atomic<base::PlatformThreadId> audio_thread_{base::kInvalidThreadId};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_DEFERRED_TASK_HANDLER_H_
