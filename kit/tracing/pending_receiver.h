// Copyright Orvo Studio authors.
#ifndef TRACING_PENDING_RECEIVER_H_
#define TRACING_PENDING_RECEIVER_H_

// The receiving end of a channel not yet bound to a Receiver<I>; calls made
// meanwhile wait. Closing it unbound disconnects the channel. Move-only;
// any thread.

#include "tracing/channel_core.h"
#include "tracing/closing_handle.h"

namespace tracing {

template <class Interface>
class PendingReceiver : public ClosingHandle<ChannelCore, &ChannelCore::CloseFromReceiver> {
 public:
  using ClosingHandle::ClosingHandle;
};

}  // namespace tracing

#endif  // TRACING_PENDING_RECEIVER_H_
