// Copyright Orvo Studio authors.
#ifndef TRACING_CHANNEL_CORE_H_
#define TRACING_CHANNEL_CORE_H_

// The in-process channel under Remote<I> and Receiver<I>: the tracing
// service and its clients all live in this process, so a call is a task
// posted to the receiver's sequence rather than a message on a socket.
// It keeps the rules callers rely on: calls arrive in order, calls made
// before the receiver is bound wait for it, a call to a closed channel is
// dropped, and closing either end tells the other end (its disconnect
// handler runs once, posted to its own sequence, unless that end is reset
// or destroyed before it runs: an owner that has moved on to a new channel
// never hears about its old one).
//
// Threading: every method from any thread. Ownership: shared by the two
// ends (thread-safe reference count).

#include <deque>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"

namespace tracing {

class ChannelCore : public base::RefCountedThreadSafe<ChannelCore> {
 public:
  // A call, given the receiver's implementation.
  using Call = base::OnceCallback<void(void*)>;

  ChannelCore();
  ChannelCore(const ChannelCore&) = delete;
  ChannelCore& operator=(const ChannelCore&) = delete;

  // Receiver end, on the sequence that will run the calls.
  void BindReceiver(void* impl);
  void SetReceiverDisconnectHandler(base::OnceClosure handler);
  // Remote end, on the sequence that will hear about a disconnect.
  void SetRemoteDisconnectHandler(base::OnceClosure handler);

  void Send(Call call);
  // Closes the channel; the other end's handler runs (this end's does not).
  void CloseFromReceiver();
  void CloseFromRemote();
  bool is_closed() const;

 private:
  friend class base::RefCountedThreadSafe<ChannelCore>;
  struct Handler {
    scoped_refptr<base::SequencedTaskRunner> task_runner;
    base::OnceClosure closure;
  };
  using HandlerField = Handler ChannelCore::*;
  using FlagField = bool ChannelCore::*;
  ~ChannelCore();

  void DispatchLocked(Call call);
  // Closes the channel for the end whose flag is `this_end_gone` and tells
  // the end whose handler is `other_end`, unless that end is gone too by the
  // time its handler runs (flag `other_end_gone`).
  void Close(FlagField this_end_gone, HandlerField other_end, FlagField other_end_gone);
  static Handler MakeHandler(base::OnceClosure closure);
  void RunHandler(Handler handler, FlagField end_gone);

  mutable base::Lock lock_;
  bool closed_ = false;                                       // Guarded by lock_.
  void* impl_ = nullptr;                                      // Guarded by lock_.
  scoped_refptr<base::SequencedTaskRunner> receiver_runner_;  // Guarded by lock_.
  std::deque<Call> waiting_;                                  // Guarded by lock_.
  Handler receiver_disconnect_;                               // Guarded by lock_.
  Handler remote_disconnect_;                                 // Guarded by lock_.
  // Whether that end has closed the channel itself (reset or destroyed).
  bool receiver_gone_ = false;                                // Guarded by lock_.
  bool remote_gone_ = false;                                  // Guarded by lock_.
};

}  // namespace tracing

#endif  // TRACING_CHANNEL_CORE_H_
