// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FRAME_SOURCE_ID_H_
#define STREAMCORE_FRAME_SOURCE_ID_H_

// Identifier of a frame source (a canvas or another producer of frames), and
// the process-wide table of names that frame sources are known by outside
// the renderer ("main", "portrait").
//
// The identifier and the name table; no frame sink carries the identifiers
// yet.
//
// Guarantees: registering a name for an identifier replaces its earlier
// name; unregistering an identifier without a name does nothing.
//
// Threading: the name table may be used from any thread (it holds a lock).

#include <cstdint>
#include <optional>
#include <string>

namespace streamcore {

class FrameSourceID {
 public:
  constexpr FrameSourceID() = default;
  constexpr explicit FrameSourceID(uint32_t value) : value_(value) {}

  constexpr uint32_t value() const { return value_; }
  constexpr bool operator==(const FrameSourceID&) const = default;
  constexpr auto operator<=>(const FrameSourceID&) const = default;

  static void RegisterExternalName(FrameSourceID id, const std::string& name);
  static void UnregisterExternalName(FrameSourceID id);
  // The registered name, if any.
  static std::optional<std::string> GetExternalName(FrameSourceID id);

 private:
  uint32_t value_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_FRAME_SOURCE_ID_H_
