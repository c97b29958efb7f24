// Copyright Orvo Studio authors.
#include "oqk/qt/rtti.h"

#include <gtest/gtest.h>

namespace oqk::rtti {

namespace test_family {

class Shape : public Enable {
  OQK_RTTI_DECLARE(Shape, Enable, 0x10000001)
};

class Polygon : public Shape {
  OQK_RTTI_DECLARE(Polygon, Shape, 0x10000002)
  int corners = 3;
};

class Circle : public Shape {
  OQK_RTTI_DECLARE(Circle, Shape, 0x10000003)
};

}  // namespace test_family

namespace {

class Hidden {};

using test_family::Circle;
using test_family::Polygon;
using test_family::Shape;

TEST(RttiTest, AnswersForItsOwnClassAndItsBasesOnly) {
  Polygon polygon;
  const Shape& shape = polygon;

  EXPECT_EQ(shape.typeId(), Polygon::kRttiTypeId);
  EXPECT_TRUE(shape.isById(Polygon::kRttiTypeId));
  EXPECT_TRUE(shape.isById(Shape::kRttiTypeId));
  EXPECT_FALSE(shape.isById(Circle::kRttiTypeId));
  EXPECT_EQ(shape._cast(Polygon::kRttiTypeId), static_cast<void*>(&polygon));
  EXPECT_EQ(shape._cast(Circle::kRttiTypeId), nullptr);
  EXPECT_EQ(cast<Polygon>(&shape), &polygon);
  EXPECT_EQ(cast<Circle>(&shape), nullptr);
  EXPECT_EQ(cast<Polygon>(nullptr), nullptr);
  EXPECT_TRUE(isA<Shape>(&shape));
  EXPECT_FALSE(isA<Circle>(&shape));
}

TEST(RttiTest, WrappedTypeNameIsTheFullyQualifiedName) {
  EXPECT_EQ(subtle::WrappedTypeName<Polygon>::value, "oqk::rtti::test_family::Polygon");
  EXPECT_EQ(subtle::WrappedTypeName<Hidden>::value, "oqk::rtti::(anonymous namespace)::Hidden");
  static_assert(subtle::WrappedTypeName<int>::value == "int");
}

}  // namespace
}  // namespace oqk::rtti
