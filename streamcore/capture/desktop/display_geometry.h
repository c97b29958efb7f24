// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DISPLAY_GEOMETRY_H_
#define STREAMCORE_CAPTURE_DESKTOP_DISPLAY_GEOMETRY_H_

#include <cstdint>
#include <string>

namespace streamcore {

// One display as the display list reports it: desktop position (top-left
// origin), size, density and the identifier that finds it again after a
// restart. A plain value; any thread.
struct DisplayGeometry {
  int64_t id = 0;
  std::u16string unique_id;  // 36 upper-case characters in UUID form, or empty.
  std::u16string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t dpi = 96;
  int32_t bpp = 24;
  bool is_primary = false;

  friend bool operator==(const DisplayGeometry&, const DisplayGeometry&) = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DISPLAY_GEOMETRY_H_
