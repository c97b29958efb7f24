// Copyright Orvo Studio authors.
#ifndef OQK_QT_CUBE_LUT_H_
#define OQK_QT_CUBE_LUT_H_

// Reads the text of a .cube colour lookup table into a 3D table.
//
// A pure function of its input: no file access and no shared state, so the
// effect loader can run it on any thread and share the result read-only. Its
// input comes from files users and sessions name, so every fault is an error
// text, never a stopped process: the edge length is capped at 128 (2,097,152
// entries at most), lines at 4096 characters, and only finite numbers within
// the range of a 32-bit float are accepted.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/types/expected.h"

namespace oqk {

struct LUT3D {
  struct RGB {
    float red = 0;
    float green = 0;
    float blue = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
  };

  static constexpr int kMinSize = 2;
  static constexpr int kMaxSize = 128;

  std::string title;
  int size = 0;
  RGB domain_min{0, 0, 0};
  RGB domain_max{1, 1, 1};
  // size³ output colours, in the order the file lists them (red fastest).
  std::vector<RGB> table;
};

// The table of `text`, or the text of the first error found; no partial table
// is ever returned.
base::expected<std::unique_ptr<LUT3D>, std::string> ParseCubeLut(std::string_view text);

}  // namespace oqk

#endif  // OQK_QT_CUBE_LUT_H_
