// Copyright Orvo Studio authors.
#include "tracing/session_config.h"

namespace tracing {

SessionConfig GetDefaultSessionConfig(const base::trace_event::TraceConfig& trace_config,
                                      bool privacy_filtering_enabled,
                                      SessionConfig::ClientPriority client_priority,
                                      const std::string& json_agent_label_filter) {
  SessionConfig config;
  config.trace_config = trace_config;
  if (privacy_filtering_enabled)
    config.trace_config.EnableArgumentFilter();
  config.privacy_filtering_enabled = privacy_filtering_enabled;
  config.client_priority = client_priority;
  config.json_agent_label_filter = json_agent_label_filter;
  return config;
}

}  // namespace tracing
