// Copyright Orvo Studio authors.
#include "streamcore/frame_source_id.h"

#include <map>
#include <mutex>

#include "base/no_destructor.h"

namespace streamcore {

namespace {

struct NameTable {
  std::mutex lock;
  std::map<FrameSourceID, std::string> names;
};

NameTable& Names() {
  static base::NoDestructor<NameTable> table;
  return *table;
}

}  // namespace

// static
void FrameSourceID::RegisterExternalName(FrameSourceID id, const std::string& name) {
  NameTable& table = Names();
  std::lock_guard<std::mutex> hold(table.lock);
  table.names[id] = name;
}

// static
void FrameSourceID::UnregisterExternalName(FrameSourceID id) {
  NameTable& table = Names();
  std::lock_guard<std::mutex> hold(table.lock);
  table.names.erase(id);
}

// static
std::optional<std::string> FrameSourceID::GetExternalName(FrameSourceID id) {
  NameTable& table = Names();
  std::lock_guard<std::mutex> hold(table.lock);
  auto it = table.names.find(id);
  if (it == table.names.end())
    return std::nullopt;
  return it->second;
}

}  // namespace streamcore
