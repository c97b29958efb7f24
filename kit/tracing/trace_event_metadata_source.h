// Copyright Orvo Studio authors.
#ifndef TRACING_TRACE_EVENT_METADATA_SOURCE_H_
#define TRACING_TRACE_EVENT_METADATA_SOURCE_H_

// Where a trace's metadata comes from: generators registered by the
// process add entries to the "metadata" dictionary of every trace, and
// packet generators may add whole events to "traceEvents".
//
// Guarantees: generators run when a trace is written, on the tracing
// service's sequence, in the order they were added; a later entry of the
// same key replaces an earlier one.
// Threading: every method from any thread; generators must be safe to run
// on any thread. Ownership: a leaked singleton.

#include <map>
#include <optional>
#include <string>

#include "base/functional/callback.h"
#include "base/synchronization/lock.h"
#include "base/values.h"

namespace tracing {

class TraceEventMetadataSource {
 public:
  using JsonMetadataGenerator = base::RepeatingCallback<std::optional<base::Value::Dict>()>;
  // Appends trace events (JSON objects) to `events`.
  using PacketGenerator = base::RepeatingCallback<void(base::Value::List* events)>;

  static TraceEventMetadataSource* GetInstance();

  TraceEventMetadataSource(const TraceEventMetadataSource&) = delete;
  TraceEventMetadataSource& operator=(const TraceEventMetadataSource&) = delete;

  // Each returns an id for RemoveGenerator().
  int AddGeneratorFunction(JsonMetadataGenerator generator);
  int AddPacketGeneratorFunction(PacketGenerator generator);
  void RemoveGenerator(int id);

  base::Value::Dict GenerateMetadata() const;
  base::Value::List GenerateEvents() const;

 private:
  TraceEventMetadataSource();
  ~TraceEventMetadataSource() = delete;

  mutable base::Lock lock_;
  int next_id_ = 1;                                         // Guarded by lock_.
  std::map<int, JsonMetadataGenerator> json_generators_;  // Guarded by lock_.
  std::map<int, PacketGenerator> packet_generators_;      // Guarded by lock_.
};

}  // namespace tracing

#endif  // TRACING_TRACE_EVENT_METADATA_SOURCE_H_
