// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FRAME_SOURCE_ID_H_
#define STREAMCORE_FRAME_SOURCE_ID_H_

// Names one source of rendered frames (a canvas of the program output): the
// capturable frame sink keys its clients by it, encoders and the virtual
// camera say by it which frames they want. An opaque 128-bit token; the
// all-zero token is as valid as any other.
//
// A process-wide registry attaches readable names ("main", "portrait") to
// identifiers for logs and lookups by name. Names are arbitrary bytes;
// several identifiers may share one (FromName then returns the identifier
// that sorts first).
//
// Text forms: ToString() is the token's 16 bytes in memory order as 32
// upper-case hexadecimal digits, which FromString() reads back; ToName()
// falls back to the token's own form (high word, then low word), which
// FromName() does not accept.
//
// Threading: a plain value. The registry may be used from any thread; every
// operation holds its lock only while it copies or changes one entry.

#include <compare>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/token.h"

namespace streamcore {

class FrameSourceID {
 public:
  // The identifier of the all-zero token.
  constexpr FrameSourceID() = default;
  // The identifier holding `token`; the canvases of a session use fixed
  // tokens ((1, 0) main, (2, 0) portrait).
  constexpr explicit FrameSourceID(base::Token token) : token_(token) {}

  static FrameSourceID Create();
  static FrameSourceID CreateNamed(std::string name);

  static void RegisterExternalName(FrameSourceID id, std::string name);
  static void UnregisterExternalName(FrameSourceID id);
  static std::optional<std::string> LookupRegisteredName(FrameSourceID id);

  std::string ToString() const;
  static std::optional<FrameSourceID> FromString(std::string_view text);
  std::string ToName() const;
  static std::optional<FrameSourceID> FromName(std::string_view name);

  static void ClearRegisteredNamesForTesting();
  static FrameSourceID FromTokenForTesting(base::Token token) { return FrameSourceID(token); }

  constexpr const base::Token& token() const { return token_; }

  constexpr friend bool operator==(const FrameSourceID&, const FrameSourceID&) = default;
  constexpr friend std::strong_ordering operator<=>(const FrameSourceID& a,
                                                    const FrameSourceID& b) {
    return a.token_ <=> b.token_;
  }

 private:
  base::Token token_;
};

// The registered name, else ToString().
std::ostream& operator<<(std::ostream& out, const FrameSourceID& id);

}  // namespace streamcore

#endif  // STREAMCORE_FRAME_SOURCE_ID_H_
