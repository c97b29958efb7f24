// Copyright Orvo Studio authors.
#ifndef TRACING_SESSION_CONFIG_H_
#define TRACING_SESSION_CONFIG_H_

// What a consumer asks the tracing service to record: the trace log's
// configuration plus the service's own settings. Built from a TraceConfig
// by GetDefaultSessionConfig(). The trace is always written in the JSON
// trace format.

#include <string>

#include "base/trace_event/trace_config.h"

namespace tracing {

struct SessionConfig {
  enum class ClientPriority { kBackground, kUserInitiated };

  base::trace_event::TraceConfig trace_config;
  bool privacy_filtering_enabled = false;
  ClientPriority client_priority = ClientPriority::kUserInitiated;
  // Only agents with this label take part; empty means all.
  std::string json_agent_label_filter;
};

// The session configuration for `trace_config`. Privacy filtering turns on
// the argument filter of the trace log.
SessionConfig GetDefaultSessionConfig(const base::trace_event::TraceConfig& trace_config,
                                      bool privacy_filtering_enabled,
                                      SessionConfig::ClientPriority client_priority,
                                      const std::string& json_agent_label_filter);

}  // namespace tracing

#endif  // TRACING_SESSION_CONFIG_H_
