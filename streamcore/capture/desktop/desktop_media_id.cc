// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_media_id.h"

#include "base/check.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"

namespace streamcore {
namespace {

constexpr char kScreen[] = "screen";
constexpr char kWindow[] = "window";

}  // namespace

// static
DesktopMediaID DesktopMediaID::Parse(std::string_view text) {
  const std::vector<std::string_view> parts =
      base::SplitStringPiece(text, ":", base::TRIM_WHITESPACE, base::SPLIT_WANT_ALL);
  if (parts.size() != 3) {
    return DesktopMediaID();
  }
  Type type;
  if (parts[0] == kScreen) {
    type = TYPE_SCREEN;
  } else if (parts[0] == kWindow) {
    type = TYPE_WINDOW;
  } else {
    return DesktopMediaID();
  }
  int64_t id = 0;
  int64_t window_id = 0;
  if (!base::StringToInt64(parts[1], &id) || !base::StringToInt64(parts[2], &window_id)) {
    return DesktopMediaID();
  }
  return DesktopMediaID(type, id, window_id);
}

std::string DesktopMediaID::ToString() const {
  CHECK(type == TYPE_SCREEN || type == TYPE_WINDOW);
  return std::string(type == TYPE_SCREEN ? kScreen : kWindow) + ":" + std::to_string(id) + ":" +
         std::to_string(window_id);
}

}  // namespace streamcore
