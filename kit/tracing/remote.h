// Copyright Orvo Studio authors.
#ifndef TRACING_REMOTE_H_
#define TRACING_REMOTE_H_

// The calling end of an in-process channel to an implementation of
// `Interface` (see ChannelCore):
//
//   Remote<mojom::ConsumerHost> host;
//   service->BindConsumerHost(host.BindNewPipeAndPassReceiver());
//   host.set_disconnect_handler(base::BindOnce(...));
//   host.Call(&mojom::ConsumerHost::EnableTracing, std::move(args)...);
//
// Replies travel as callbacks among the arguments; the implementation runs
// them on its own sequence, so a caller that wants them back on its own
// sequence wraps them with base::BindPostTask.
// Threading: bind, call and reset on one sequence; the disconnect handler
// runs there. Destroying or resetting it disconnects the channel.

#include <tuple>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "tracing/channel_core.h"
#include "tracing/pending_receiver.h"
#include "tracing/pending_remote.h"

namespace tracing {

template <class Interface>
class Remote {
 public:
  Remote() = default;
  explicit Remote(PendingRemote<Interface> pending) { Bind(std::move(pending)); }
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  ~Remote() { reset(); }

  void Bind(PendingRemote<Interface> pending) {
    reset();
    core_ = pending.Take();
  }
  PendingReceiver<Interface> BindNewPipeAndPassReceiver() {
    reset();
    core_ = base::MakeRefCounted<ChannelCore>();
    return PendingReceiver<Interface>(core_);
  }
  // Hands the channel over unclosed; the disconnect handler is dropped.
  PendingRemote<Interface> Unbind() {
    if (core_)
      core_->SetRemoteDisconnectHandler(base::OnceClosure());
    return PendingRemote<Interface>(std::move(core_));
  }
  bool is_bound() const { return core_ != nullptr; }
  // Whether the other end has gone; the handler may not have run yet.
  bool is_connected() const { return core_ && !core_->is_closed(); }
  void reset() {
    if (core_)
      core_->CloseFromRemote();
    core_ = nullptr;
  }
  void set_disconnect_handler(base::OnceClosure handler) {
    CHECK(core_) << "a disconnect handler on an unbound remote";
    core_->SetRemoteDisconnectHandler(std::move(handler));
  }

  // Posts `method` with `args` to the implementation; dropped when the
  // channel is closed before it runs.
  template <typename... Params, typename... Args>
  void Call(void (Interface::*method)(Params...), Args&&... args) {
    CHECK(core_) << "a call on an unbound remote";
    core_->Send(base::BindOnce(
        [](void (Interface::*method)(Params...), std::tuple<std::decay_t<Args>...> bound,
           void* impl) {
          std::apply(
              [&](auto&&... values) {
                (static_cast<Interface*>(impl)->*method)(std::move(values)...);
              },
              std::move(bound));
        },
        method, std::make_tuple(std::forward<Args>(args)...)));
  }

 private:
  scoped_refptr<ChannelCore> core_;
};

}  // namespace tracing

#endif  // TRACING_REMOTE_H_
