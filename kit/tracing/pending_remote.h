// Copyright Orvo Studio authors.
#ifndef TRACING_PENDING_REMOTE_H_
#define TRACING_PENDING_REMOTE_H_

// The calling end of a channel not yet bound to a Remote<I>; closing it
// unbound disconnects the channel. Move-only; any thread.

#include "tracing/channel_core.h"
#include "tracing/closing_handle.h"

namespace tracing {

template <class Interface>
class PendingRemote : public ClosingHandle<ChannelCore, &ChannelCore::CloseFromRemote> {
 public:
  using ClosingHandle::ClosingHandle;
};

}  // namespace tracing

#endif  // TRACING_PENDING_REMOTE_H_
