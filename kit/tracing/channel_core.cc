// Copyright Orvo Studio authors.
#include "tracing/channel_core.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"

namespace tracing {

ChannelCore::ChannelCore() = default;
ChannelCore::~ChannelCore() = default;

// static
ChannelCore::Handler ChannelCore::MakeHandler(base::OnceClosure closure) {
  Handler handler;
  if (base::SequencedTaskRunner::HasCurrentDefault())
    handler.task_runner = base::SequencedTaskRunner::GetCurrentDefault();
  handler.closure = std::move(closure);
  return handler;
}

void ChannelCore::RunHandler(Handler handler, FlagField end_gone) {
  if (!handler.task_runner || !handler.closure)
    return;
  // Checked when the handler runs, on its end's sequence: an end reset
  // meanwhile (to bind a new channel, say) must not hear about this one.
  handler.task_runner->PostTask(
      FROM_HERE, base::BindOnce(
                     [](scoped_refptr<ChannelCore> core, FlagField end_gone,
                        base::OnceClosure closure) {
                       {
                         base::AutoLock hold(core->lock_);
                         if (core.get()->*end_gone)
                           return;
                       }
                       std::move(closure).Run();
                     },
                     scoped_refptr<ChannelCore>(this), end_gone, std::move(handler.closure)));
}

void ChannelCore::BindReceiver(void* impl) {
  CHECK(impl);
  CHECK(base::SequencedTaskRunner::HasCurrentDefault())
      << "a channel receiver needs a sequence to run its calls on";
  base::AutoLock hold(lock_);
  CHECK(!impl_) << "a channel bound twice";
  impl_ = impl;
  receiver_runner_ = base::SequencedTaskRunner::GetCurrentDefault();
  // Posted under the lock, so that no call sent meanwhile overtakes them.
  while (!waiting_.empty()) {
    DispatchLocked(std::move(waiting_.front()));
    waiting_.pop_front();
  }
}

void ChannelCore::SetReceiverDisconnectHandler(base::OnceClosure handler) {
  Handler made = MakeHandler(std::move(handler));
  base::AutoLock hold(lock_);
  receiver_disconnect_ = std::move(made);
}

void ChannelCore::SetRemoteDisconnectHandler(base::OnceClosure handler) {
  Handler made = MakeHandler(std::move(handler));
  base::AutoLock hold(lock_);
  remote_disconnect_ = std::move(made);
}

void ChannelCore::Send(Call call) {
  base::AutoLock hold(lock_);
  if (closed_)
    return;  // `call` is destroyed after the lock is released.
  if (!impl_) {
    waiting_.push_back(std::move(call));
    return;
  }
  DispatchLocked(std::move(call));
}

void ChannelCore::DispatchLocked(Call call) {
  receiver_runner_->PostTask(FROM_HERE, base::BindOnce(
                                            [](scoped_refptr<ChannelCore> core, Call call) {
                                              void* impl = nullptr;
                                              {
                                                base::AutoLock hold(core->lock_);
                                                // Closed since: the receiver may be gone.
                                                if (!core->closed_)
                                                  impl = core->impl_;
                                              }
                                              if (impl)
                                                std::move(call).Run(impl);
                                            },
                                            scoped_refptr<ChannelCore>(this), std::move(call)));
}

void ChannelCore::CloseFromReceiver() {
  Close(&ChannelCore::receiver_gone_, &ChannelCore::remote_disconnect_, &ChannelCore::remote_gone_);
}

void ChannelCore::CloseFromRemote() {
  Close(&ChannelCore::remote_gone_, &ChannelCore::receiver_disconnect_,
        &ChannelCore::receiver_gone_);
}

void ChannelCore::Close(FlagField this_end_gone, HandlerField other_end, FlagField other_end_gone) {
  Handler handler;
  std::deque<Call> dropped;  // Destroyed after the lock: calls may hold channel ends.
  {
    base::AutoLock hold(lock_);
    // Also when the other end closed first: its news may still be on the way.
    this->*this_end_gone = true;
    if (closed_)
      return;
    closed_ = true;
    impl_ = nullptr;
    dropped.swap(waiting_);
    handler = std::move(this->*other_end);
  }
  RunHandler(std::move(handler), other_end_gone);
}

bool ChannelCore::is_closed() const {
  base::AutoLock hold(lock_);
  return closed_;
}

}  // namespace tracing
