// Copyright Orvo Studio authors.
#include "streamcore/frame_source_id.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/no_destructor.h"
#include "base/strings/string_number_conversions.h"
#include "base/synchronization/lock.h"

namespace streamcore {

namespace {

// Sorted by identifier, so lookups are binary searches and FromName()'s scan
// meets identifiers in order.
struct Registry {
  base::Lock lock;
  std::vector<std::pair<FrameSourceID, std::string>> names;  // Guarded by `lock`.
};

Registry& GetRegistry() {
  static base::NoDestructor<Registry> registry;
  return *registry;
}

auto FindEntry(std::vector<std::pair<FrameSourceID, std::string>>& names, FrameSourceID id) {
  return std::lower_bound(names.begin(), names.end(), id,
                          [](const auto& entry, FrameSourceID key) { return entry.first < key; });
}

}  // namespace

// static
FrameSourceID FrameSourceID::Create() {
  return FrameSourceID(base::Token::CreateRandom());
}

// static
FrameSourceID FrameSourceID::CreateNamed(std::string name) {
  FrameSourceID id = Create();
  RegisterExternalName(id, std::move(name));
  return id;
}

// static
void FrameSourceID::RegisterExternalName(FrameSourceID id, std::string name) {
  Registry& registry = GetRegistry();
  base::AutoLock hold(registry.lock);
  auto it = FindEntry(registry.names, id);
  if (it != registry.names.end() && it->first == id)
    it->second = std::move(name);
  else
    registry.names.insert(it, {id, std::move(name)});
}

// static
void FrameSourceID::UnregisterExternalName(FrameSourceID id) {
  Registry& registry = GetRegistry();
  base::AutoLock hold(registry.lock);
  auto it = FindEntry(registry.names, id);
  if (it != registry.names.end() && it->first == id)
    registry.names.erase(it);
}

// static
std::optional<std::string> FrameSourceID::LookupRegisteredName(FrameSourceID id) {
  Registry& registry = GetRegistry();
  base::AutoLock hold(registry.lock);
  auto it = FindEntry(registry.names, id);
  if (it == registry.names.end() || !(it->first == id))
    return std::nullopt;
  return it->second;
}

// static
void FrameSourceID::ClearRegisteredNamesForTesting() {
  Registry& registry = GetRegistry();
  base::AutoLock hold(registry.lock);
  registry.names.clear();
}

std::string FrameSourceID::ToString() const {
  return base::HexEncode(token_.AsBytes());
}

// static
std::optional<FrameSourceID> FrameSourceID::FromString(std::string_view text) {
  std::vector<uint8_t> bytes;
  if (text.size() != 32 || !base::HexStringToBytes(text, &bytes) || bytes.size() != 16)
    return std::nullopt;
  // The bytes fill the token's storage in the order ToString() wrote them:
  // each word least significant byte first.
  uint64_t words[2] = {0, 0};
  for (size_t i = 0; i < 16; ++i)
    words[i / 8] |= uint64_t{bytes[i]} << (8 * (i % 8));
  return FrameSourceID(base::Token(words[0], words[1]));
}

std::string FrameSourceID::ToName() const {
  if (std::optional<std::string> name = LookupRegisteredName(*this))
    return *std::move(name);
  return token_.ToString();
}

// static
std::optional<FrameSourceID> FrameSourceID::FromName(std::string_view name) {
  Registry& registry = GetRegistry();
  base::AutoLock hold(registry.lock);
  for (const auto& [id, entry_name] : registry.names) {
    if (entry_name == name)
      return id;
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const FrameSourceID& id) {
  if (std::optional<std::string> name = FrameSourceID::LookupRegisteredName(id))
    return out << *name;
  return out << id.ToString();
}

}  // namespace streamcore
