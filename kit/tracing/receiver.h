// Copyright Orvo Studio authors.
#ifndef TRACING_RECEIVER_H_
#define TRACING_RECEIVER_H_

// The implementing end of an in-process channel (see ChannelCore): calls
// on the matching Remote<Interface> run on `impl` on the sequence that bound
// this receiver.
// Threading: bind, reset and destroy on that sequence; the disconnect
// handler runs there. Destroying or resetting it disconnects the channel.
// Ownership: borrows `impl`, which must outlive the binding.

#include <utility>

#include "base/check.h"
#include "tracing/channel_core.h"
#include "tracing/pending_receiver.h"
#include "tracing/pending_remote.h"

namespace tracing {

template <class Interface>
class Receiver {
 public:
  explicit Receiver(Interface* impl) : impl_(impl) {}
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { reset(); }

  void Bind(PendingReceiver<Interface> pending) {
    reset();
    core_ = pending.Take();
    CHECK(core_) << "binding an empty receiver end";
    core_->BindReceiver(impl_);
  }
  PendingRemote<Interface> BindNewPipeAndPassRemote() {
    auto core = base::MakeRefCounted<ChannelCore>();
    Bind(PendingReceiver<Interface>(core));
    return PendingRemote<Interface>(std::move(core));
  }
  bool is_bound() const { return core_ != nullptr; }
  void reset() {
    if (core_)
      core_->CloseFromReceiver();
    core_ = nullptr;
  }
  void set_disconnect_handler(base::OnceClosure handler) {
    CHECK(core_) << "a disconnect handler on an unbound receiver";
    core_->SetReceiverDisconnectHandler(std::move(handler));
  }

 private:
  Interface* const impl_;
  scoped_refptr<ChannelCore> core_;
};

}  // namespace tracing

#endif  // TRACING_RECEIVER_H_
