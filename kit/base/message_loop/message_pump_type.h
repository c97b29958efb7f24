// Copyright Orvo Studio authors.
#ifndef BASE_MESSAGE_LOOP_MESSAGE_PUMP_TYPE_H_
#define BASE_MESSAGE_LOOP_MESSAGE_PUMP_TYPE_H_

namespace base {

// What a thread's message pump waits for besides tasks. On Linux every type
// is served by the one epoll pump: UI and IO threads may watch file
// descriptors (the window-system connection, sockets); DEFAULT threads only
// run tasks. CUSTOM means the caller supplies its own pump.
enum class MessagePumpType {
  DEFAULT,
  UI,
  CUSTOM,
  IO,
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_PUMP_TYPE_H_
