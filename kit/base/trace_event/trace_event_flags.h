// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_EVENT_FLAGS_H_
#define BASE_TRACE_EVENT_TRACE_EVENT_FLAGS_H_

// Scopes of instant events and flags of trace events; shared by the macros
// and the trace log.

// Scopes of instant events.
#define TRACE_EVENT_SCOPE_GLOBAL (static_cast<unsigned char>(0 << 2))
#define TRACE_EVENT_SCOPE_PROCESS (static_cast<unsigned char>(1 << 2))
#define TRACE_EVENT_SCOPE_THREAD (static_cast<unsigned char>(2 << 2))

// Flags of trace events.
#define TRACE_EVENT_FLAG_NONE (static_cast<unsigned int>(0))
#define TRACE_EVENT_FLAG_COPY (static_cast<unsigned int>(1 << 0))
#define TRACE_EVENT_FLAG_HAS_ID (static_cast<unsigned int>(1 << 1))
#define TRACE_EVENT_FLAG_FLOW_IN (static_cast<unsigned int>(1 << 8))
#define TRACE_EVENT_FLAG_FLOW_OUT (static_cast<unsigned int>(1 << 9))

#endif  // BASE_TRACE_EVENT_TRACE_EVENT_FLAGS_H_
