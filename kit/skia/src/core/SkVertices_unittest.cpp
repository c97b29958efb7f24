// Copyright Orvo Studio authors.
#include "include/core/SkVertices.h"

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "tests/SkPixelTestUtils.h"

namespace {

TEST(SkVerticesTest, BuilderCopiesArraysAndComputesBounds) {
  SkVertices::Builder builder(SkVertices::kTriangleStrip_VertexMode, 4, 0,
                              SkVertices::kHasColors_BuilderFlag);
  ASSERT_TRUE(builder.isValid());
  const SkPoint pts[4] = {{0, 0}, {10, 0}, {0, 8}, {10, 8}};
  for (int i = 0; i < 4; ++i) {
    builder.positions()[i] = pts[i];
    builder.colors()[i] = SK_ColorRED;
  }
  EXPECT_EQ(builder.texCoords(), nullptr);
  sk_sp<SkVertices> vertices = builder.detach();
  ASSERT_TRUE(vertices);
  EXPECT_EQ(vertices->bounds(), SkRect::MakeLTRB(0, 0, 10, 8));
  EXPECT_EQ(vertices->vertexCount(), 4);
  EXPECT_FALSE(SkVertices::Builder(SkVertices::kTriangles_VertexMode, -1, 0, 0).isValid());
}

TEST(SkVerticesTest, MeshCoversEachPixelOnceAndInterpolatesColours) {
  // A 20x10 rectangle as a strip of two triangles; the shared diagonal
  // must not be drawn twice (half-alpha would show it).
  const SkPoint pts[4] = {{0, 0}, {20, 0}, {0, 10}, {20, 10}};
  const SkColor colors[4] = {SK_ColorRED, SK_ColorBLUE, SK_ColorRED, SK_ColorBLUE};
  sk_sp<SkVertices> strip =
      SkVertices::MakeCopy(SkVertices::kTriangleStrip_VertexMode, 4, pts, nullptr, colors);
  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 10);
  SkPaint half;
  half.setAlphaf(0.5f);
  surface->getCanvas()->drawVertices(strip, SkBlendMode::kDst, half);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      SkPMColor4f pm = sktest::ReadPM(surface.get(), x, y);
      ASSERT_NEAR(pm.fA, 0.5f, 1.0f / 255) << x << ", " << y;
      // Red fades into blue along x.
      ASSERT_NEAR(pm.fB / pm.fA, (x + 0.5f) / 20, 2.0f / 255) << x << ", " << y;
    }
  }
}

TEST(SkVerticesTest, IndexedTrianglesWithTextureCoordinatesSampleTheShader) {
  // Two triangles from four indexed corners, texture coordinates mapping
  // the 2x2 image onto a 20x20 square; modulate with white vertices.
  uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  sk_sp<SkImage> image =
      SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(2, 2), pixels, 8));
  const SkPoint pts[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const SkPoint tex[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  sk_sp<SkVertices> quad =
      SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, 4, pts, tex, nullptr, 6, indices);
  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 20);
  SkPaint paint;
  paint.setShader(image->makeShader(SkSamplingOptions()));
  surface->getCanvas()->drawVertices(quad, SkBlendMode::kModulate, paint);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 3, 3).fR, 1.0f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 16, 3).fG, 1.0f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 3, 16).fB, 1.0f, 1.0f / 255);
  // An index past the mesh drops its triangle instead of reading beyond.
  const uint16_t bad[3] = {0, 1, 9};
  sk_sp<SkVertices> broken =
      SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, 4, pts, nullptr, nullptr, 3, bad);
  sk_sp<SkSurface> empty = sktest::MakeSurface(20, 20);
  empty->getCanvas()->drawVertices(broken, SkBlendMode::kModulate, SkPaint());
  EXPECT_EQ(sktest::ReadAlpha(empty.get(), 10, 2), 0);
}

}  // namespace
