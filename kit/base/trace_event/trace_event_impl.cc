// Copyright Orvo Studio authors.
#include "base/trace_event/trace_event_impl.h"

#include <cinttypes>
#include <utility>

#include "base/json/string_escape.h"
#include "base/strings/stringprintf.h"
#include "base/trace_event/trace_event_flags.h"

namespace base::trace_event {

namespace {

std::string HexId(uint64_t id) {
  return StringPrintf("\"0x%" PRIx64 "\"", id);
}

char InstantScopeLetter(unsigned char scope) {
  switch (scope) {
    case TRACE_EVENT_SCOPE_GLOBAL:
      return 'g';
    case TRACE_EVENT_SCOPE_PROCESS:
      return 'p';
    default:
      return 't';
  }
}

}  // namespace

TraceEvent::TraceEvent() = default;

TraceEvent::TraceEvent(PlatformThreadId thread_id,
                       TimeTicks timestamp,
                       char phase,
                       const char* category_group,
                       const char* name,
                       const TraceID* id,
                       uint64_t bind_id,
                       unsigned int flags,
                       unsigned char instant_scope,
                       TraceArguments* args)
    : thread_id_(thread_id),
      timestamp_(timestamp),
      phase_(phase),
      category_group_(category_group),
      name_(name ? name : ""),
      bind_id_(bind_id),
      flags_(flags),
      instant_scope_(instant_scope) {
  if (id) {
    has_id_ = true;
    id_ = id->raw_id();
    id_kind_ = id->kind();
    id_scope_ = id->scope();
  }
  if (args)
    args_ = std::move(*args);
}

TraceEvent::TraceEvent(TraceEvent&&) = default;
TraceEvent& TraceEvent::operator=(TraceEvent&&) = default;
TraceEvent::~TraceEvent() = default;

void TraceEvent::AppendAsJSON(ProcessId pid, bool strip_args, std::string* out) const {
  const int64_t ts = (timestamp_ - TimeTicks()).InMicroseconds();
  StringAppendF(out, "{\"pid\":%d,\"tid\":%d,\"ts\":%" PRId64 ",\"ph\":\"%c\",\"cat\":",
                static_cast<int>(pid), static_cast<int>(thread_id_), ts, phase_);
  EscapeJSONString(category_group_, /*put_in_quotes=*/true, out);
  out->append(",\"name\":");
  EscapeJSONString(name_, /*put_in_quotes=*/true, out);
  if (has_id_) {
    if (id_scope_) {
      out->append(",\"scope\":");
      EscapeJSONString(id_scope_, /*put_in_quotes=*/true, out);
    }
    switch (id_kind_) {
      case TraceID::Kind::kDefault:
        out->append(",\"id\":" + HexId(id_));
        break;
      case TraceID::Kind::kLocal:
        out->append(",\"id2\":{\"local\":" + HexId(id_) + "}");
        break;
      case TraceID::Kind::kGlobal:
        out->append(",\"id2\":{\"global\":" + HexId(id_) + "}");
        break;
    }
  }
  if (flags_ & (TRACE_EVENT_FLAG_FLOW_IN | TRACE_EVENT_FLAG_FLOW_OUT)) {
    out->append(",\"bind_id\":" + HexId(bind_id_));
    if (flags_ & TRACE_EVENT_FLAG_FLOW_IN)
      out->append(",\"flow_in\":true");
    if (flags_ & TRACE_EVENT_FLAG_FLOW_OUT)
      out->append(",\"flow_out\":true");
  }
  if (phase_ == 'i')
    StringAppendF(out, ",\"s\":\"%c\"", InstantScopeLetter(instant_scope_));
  if (strip_args && args_.size() > 0) {
    out->append(",\"args\":\"__stripped__\"");
  } else {
    out->append(",\"args\":{");
    for (size_t i = 0; i < args_.size(); ++i) {
      if (i > 0)
        out->append(",");
      EscapeJSONString(args_.name(i), /*put_in_quotes=*/true, out);
      out->append(":");
      out->append(args_.json_value(i));
    }
    out->append("}");
  }
  out->append("}");
}

}  // namespace base::trace_event
