// Copyright Orvo Studio authors.
#ifndef OQK_QT_MOVE_SUBRANGE_H_
#define OQK_QT_MOVE_SUBRANGE_H_

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/check.h"

namespace oqk {

// Moves the inclusive block `source_start`..`source_end` of `vec` so that it
// stands before the element that stood at `destination_row` before the move:
// the meaning of the destination in Qt's beginMoveRows(), so a model can
// apply the move it has just announced with the same three numbers.
// `destination_row` may be vec.size() (move to the end) and must lie outside
// the block; `destination_row == source_end + 1` is a move that changes
// nothing. Bad numbers are our own bug and stop the process.
//
//   std::vector<int> v{0, 1, 2, 3};
//   moveSubrange(v, 0, 0, 3);  // {1, 2, 0, 3}
template <typename T, typename Allocator>
void moveSubrange(std::vector<T, Allocator>& vec,
                  size_t source_start,
                  size_t source_end,
                  size_t destination_row) {
  // Rows arrive as Qt's ints; a negative one wraps round and fails below.
  CHECK(source_start <= source_end);
  // The block is inclusive, so its end must name an element.
  CHECK(source_end < vec.size());
  CHECK(destination_row <= vec.size());
  CHECK(destination_row < source_start || destination_row > source_end);

  const auto first = vec.begin() + source_start;
  const auto after_last = vec.begin() + source_end + 1;
  const auto destination = vec.begin() + destination_row;
  if (destination_row < source_start)
    std::rotate(destination, first, after_last);
  else
    std::rotate(first, after_last, destination);
}

}  // namespace oqk

#endif  // OQK_QT_MOVE_SUBRANGE_H_
