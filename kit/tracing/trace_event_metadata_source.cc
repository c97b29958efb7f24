// Copyright Orvo Studio authors.
#include "tracing/trace_event_metadata_source.h"

#include <utility>
#include <vector>

namespace tracing {

// static
TraceEventMetadataSource* TraceEventMetadataSource::GetInstance() {
  static TraceEventMetadataSource* const instance = new TraceEventMetadataSource();
  return instance;
}

TraceEventMetadataSource::TraceEventMetadataSource() = default;

int TraceEventMetadataSource::AddGeneratorFunction(JsonMetadataGenerator generator) {
  base::AutoLock hold(lock_);
  const int id = next_id_++;
  json_generators_.emplace(id, std::move(generator));
  return id;
}

int TraceEventMetadataSource::AddPacketGeneratorFunction(PacketGenerator generator) {
  base::AutoLock hold(lock_);
  const int id = next_id_++;
  packet_generators_.emplace(id, std::move(generator));
  return id;
}

void TraceEventMetadataSource::RemoveGenerator(int id) {
  base::AutoLock hold(lock_);
  json_generators_.erase(id);
  packet_generators_.erase(id);
}

base::Value::Dict TraceEventMetadataSource::GenerateMetadata() const {
  std::vector<JsonMetadataGenerator> generators;
  {
    base::AutoLock hold(lock_);
    for (const auto& [id, generator] : json_generators_)
      generators.push_back(generator);
  }
  base::Value::Dict metadata;
  for (const JsonMetadataGenerator& generator : generators) {
    if (std::optional<base::Value::Dict> entries = generator.Run())
      metadata.Merge(std::move(*entries));
  }
  return metadata;
}

base::Value::List TraceEventMetadataSource::GenerateEvents() const {
  std::vector<PacketGenerator> generators;
  {
    base::AutoLock hold(lock_);
    for (const auto& [id, generator] : packet_generators_)
      generators.push_back(generator);
  }
  base::Value::List events;
  for (const PacketGenerator& generator : generators)
    generator.Run(&events);
  return events;
}

}  // namespace tracing
