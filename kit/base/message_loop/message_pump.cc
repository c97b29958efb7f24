// Copyright Orvo Studio authors.
#include "base/message_loop/message_pump.h"

#include "base/check.h"
#include "base/message_loop/message_pump_epoll.h"

namespace base {

// static
std::unique_ptr<MessagePump> MessagePump::Create(MessagePumpType type) {
  CHECK(type != MessagePumpType::CUSTOM) << "a CUSTOM pump is supplied by its owner";
  return std::make_unique<MessagePumpEpoll>(type);
}

}  // namespace base
