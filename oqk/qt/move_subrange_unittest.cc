// Copyright Orvo Studio authors.
#include "oqk/qt/move_subrange.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace oqk {
namespace {

using testing::ElementsAreArray;

TEST(MoveSubrangeTest, MovesTheBlockBeforeTheDestinationElement) {
  struct Case {
    int start;
    int end;
    int destination;
    std::vector<char> result;
  };
  const Case cases[] = {
      {0, 0, 2, {'b', 'a', 'c', 'd', 'e'}},
      {0, 0, 5, {'b', 'c', 'd', 'e', 'a'}},
      {4, 4, 0, {'e', 'a', 'b', 'c', 'd'}},
      {1, 2, 4, {'a', 'd', 'b', 'c', 'e'}},
      {3, 4, 1, {'a', 'd', 'e', 'b', 'c'}},
      {0, 4, 5, {'a', 'b', 'c', 'd', 'e'}},
      // Right after the block: nothing moves.
      {1, 2, 3, {'a', 'b', 'c', 'd', 'e'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " before " << c.destination);
    std::vector<char> items{'a', 'b', 'c', 'd', 'e'};

    moveSubrange(items, c.start, c.end, c.destination);

    EXPECT_THAT(items, ElementsAreArray(c.result));
  }
}

TEST(MoveSubrangeDeathTest, RefusesNumbersThatNameNoMove) {
  std::vector<int> items{1, 2, 3};
  EXPECT_DEATH(moveSubrange(items, 2, 1, 0), "source_start <= source_end");
  EXPECT_DEATH(moveSubrange(items, 1, 3, 0), "source_end < vec.size\\(\\)");
  EXPECT_DEATH(moveSubrange(items, 0, 0, 4), "destination_row <= vec.size\\(\\)");
  EXPECT_DEATH(moveSubrange(items, 0, 0, -1), "destination_row <= vec.size\\(\\)");
  EXPECT_DEATH(moveSubrange(items, 0, 1, 1),
               "destination_row < source_start \\|\\| destination_row > source_end");
}

}  // namespace
}  // namespace oqk
