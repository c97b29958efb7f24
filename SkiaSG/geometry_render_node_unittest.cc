// Copyright Orvo Studio authors.
#include "SkiaSG/geometry_render_node.h"

#include <functional>
#include <memory>

#include <QtQuick/private/qsgdefaultinternalimagenode_p.h>
#include <gtest/gtest.h>
#include <QtQuick/QSGFlatColorMaterial>
#include <QtQuick/QSGTextureMaterial>
#include <QtQuick/QSGVertexColorMaterial>

#include "SkiaSG/image_conversion.h"
#include "SkiaSG/texture.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

namespace SkiaSG {
namespace {

using Error = GeometrySnapshotError;

std::unique_ptr<QSGGeometry> FlatGeometry(int vertices,
                                          unsigned mode,
                                          int indices = 0,
                                          int index_type = QSGGeometry::UnsignedShortType) {
  auto geometry = std::make_unique<QSGGeometry>(QSGGeometry::defaultAttributes_Point2D(), vertices,
                                                indices, index_type);
  geometry->setDrawingMode(mode);
  QSGGeometry::Point2D* points = geometry->vertexDataAsPoint2D();
  for (int i = 0; i < vertices; ++i)
    points[i].set(float(10 * (i % 2)), float(10 * (i / 2)));
  return geometry;
}

TEST(GeometryRenderNodeTest, FlatRectangleStripBecomesAStripWithItsBounds) {
  QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 4);
  QSGGeometry::updateRectGeometry(&geometry, QRectF(5, 6, 20, 10));
  QSGFlatColorMaterial material;
  material.setColor(Qt::red);

  Error error = Error::kUnsupportedMaterial;
  sk_sp<GeometryRenderNode> node = GeometryRenderNode::Make(geometry, material, &error);

  ASSERT_TRUE(node);
  EXPECT_EQ(error, Error::kNone);
  EXPECT_EQ(node->vertices()->mode(), SkVertices::kTriangleStrip_VertexMode);
  EXPECT_EQ(node->vertices()->vertexCount(), 4);
  EXPECT_EQ(node->localBounds(), SkRect::MakeXYWH(5, 6, 20, 10));

  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(40, 40));
  surface->getCanvas()->clear(SK_ColorTRANSPARENT);
  node->revalidate(nullptr, SkMatrix::I());
  node->render(surface->getCanvas());
  SkPixmap pixmap;
  ASSERT_TRUE(surface->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.getColor(15, 10), SK_ColorRED);
  EXPECT_EQ(pixmap.getColor(2, 2), SK_ColorTRANSPARENT);
}

TEST(GeometryRenderNodeTest, TriangleListDropsAnIncompleteTriangle) {
  auto geometry = FlatGeometry(7, QSGGeometry::DrawTriangles);
  QSGFlatColorMaterial material;

  sk_sp<GeometryRenderNode> node = GeometryRenderNode::Make(*geometry, material, nullptr);

  ASSERT_TRUE(node);
  EXPECT_EQ(node->vertices()->vertexCount(), 6);
}

TEST(GeometryRenderNodeTest, ThirtyTwoBitIndicesAreNarrowedWhenTheyFit) {
  auto geometry = FlatGeometry(4, QSGGeometry::DrawTriangles, 6, QSGGeometry::UnsignedIntType);
  const quint32 indices[] = {0, 1, 2, 2, 1, 3};
  std::copy(std::begin(indices), std::end(indices), geometry->indexDataAsUInt());
  QSGFlatColorMaterial material;

  sk_sp<GeometryRenderNode> node = GeometryRenderNode::Make(*geometry, material, nullptr);

  ASSERT_TRUE(node);
  EXPECT_EQ(node->vertices()->vertexCount(), 4);
  EXPECT_EQ(node->vertices()->indexCount(), 6);
}

struct ErrorCase {
  const char* name;
  std::function<sk_sp<GeometryRenderNode>(Error*)> make;
  Error expected;
};

class GeometryErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(GeometryErrorTest, RefusesWithItsCode) {
  Error error = Error::kNone;
  EXPECT_FALSE(GetParam().make(&error));
  EXPECT_EQ(error, GetParam().expected);
}

sk_sp<GeometryRenderNode> MakeWith(const QSGGeometry& geometry,
                                   const QSGMaterial& material,
                                   Error* error) {
  return GeometryRenderNode::Make(geometry, material, error);
}

INSTANTIATE_TEST_SUITE_P(
    Codes,
    GeometryErrorTest,
    testing::Values(ErrorCase{"IndexAtTheVertexCount",
                              [](Error* e) {
                                auto g = FlatGeometry(3, QSGGeometry::DrawTriangles, 3);
                                const quint16 indices[] = {0, 1, 3};
                                std::copy(std::begin(indices), std::end(indices),
                                          g->indexDataAsUShort());
                                return MakeWith(*g, QSGFlatColorMaterial(), e);
                              },
                              Error::kIndexOutOfRange},
                    ErrorCase{"ByteIndices",
                              [](Error* e) {
                                auto g = FlatGeometry(3, QSGGeometry::DrawTriangles, 3,
                                                      QSGGeometry::UnsignedByteType);
                                return MakeWith(*g, QSGFlatColorMaterial(), e);
                              },
                              Error::kUnsupportedIndexType},
                    ErrorCase{"VertexColoursInALineStrip",
                              [](Error* e) {
                                QSGGeometry g(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3);
                                g.setDrawingMode(QSGGeometry::DrawLineStrip);
                                return MakeWith(g, QSGVertexColorMaterial(), e);
                              },
                              Error::kVertexColorsNeedTriangles},
                    ErrorCase{"TextureInPointsMode",
                              [](Error* e) {
                                QSGGeometry g(QSGGeometry::defaultAttributes_TexturedPoint2D(), 3);
                                g.setDrawingMode(QSGGeometry::DrawPoints);
                                QImage image(4, 4, QImage::Format_RGB32);
                                image.fill(Qt::red);
                                Texture texture(toSkImage(image));
                                QSGTextureMaterial material;
                                material.setTexture(&texture);
                                return MakeWith(g, material, e);
                              },
                              Error::kTexturesNeedTriangles},
                    ErrorCase{"SmoothTexture",
                              [](Error* e) {
                                QSGGeometry g(QSGGeometry::defaultAttributes_TexturedPoint2D(), 3);
                                return MakeWith(g, QSGSmoothTextureMaterial(), e);
                              },
                              Error::kSmoothTextureMaterial},
                    ErrorCase{"ZeroLineWidth",
                              [](Error* e) {
                                auto g = FlatGeometry(3, QSGGeometry::DrawLines);
                                g->setLineWidth(0);
                                return MakeWith(*g, QSGFlatColorMaterial(), e);
                              },
                              Error::kMalformedAttributes},
                    ErrorCase{"TextureWithoutACpuImage",
                              [](Error* e) {
                                QSGGeometry g(QSGGeometry::defaultAttributes_TexturedPoint2D(), 3);
                                return MakeWith(g, QSGTextureMaterial(), e);
                              },
                              Error::kNoCpuImage}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(GeometryRenderNodeTest, PremultipliedByteColoursAreUnpremultiplied) {
  QSGGeometry geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3);
  geometry.setDrawingMode(QSGGeometry::DrawTriangles);
  QSGGeometry::ColoredPoint2D* points = geometry.vertexDataAsColoredPoint2D();
  for (int i = 0; i < 3; ++i)
    points[i].set(float(i), float(i % 2), 64, 32, 0, 128);
  QSGVertexColorMaterial material;

  sk_sp<GeometryRenderNode> node = GeometryRenderNode::Make(geometry, material, nullptr);

  ASSERT_TRUE(node);
  EXPECT_EQ(node->vertices()->colors()[0], SkColorSetARGB(128, 128, 64, 0));
  EXPECT_EQ(node->blendMode(), SkBlendMode::kDst);
}

TEST(GeometryRenderNodeTest, LineLoopClosesItsPolyline) {
  auto geometry = FlatGeometry(3, QSGGeometry::DrawLineLoop);
  geometry->setLineWidth(2);

  sk_sp<GeometryRenderNode> node =
      GeometryRenderNode::Make(*geometry, QSGFlatColorMaterial(), nullptr);

  ASSERT_TRUE(node);
  EXPECT_EQ(node->kind(), GeometryRenderNode::PrimitiveKind::kPolyline);
  ASSERT_EQ(node->points().size(), 4u);
  EXPECT_EQ(node->points().front(), node->points().back());
}

TEST(SnapshotClipGeometryTest, TrianglesOfBothOrientationsUniteAndDegenerateOnesVanish) {
  QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 9);
  geometry.setDrawingMode(QSGGeometry::DrawTriangles);
  QSGGeometry::Point2D* p = geometry.vertexDataAsPoint2D();
  // Clockwise, anticlockwise, and a flat triangle.
  p[0].set(0, 0), p[1].set(10, 0), p[2].set(0, 10);
  p[3].set(20, 0), p[4].set(20, 10), p[5].set(30, 0);
  p[6].set(0, 20), p[7].set(5, 20), p[8].set(10, 20);
  SkPath path;

  ASSERT_TRUE(SnapshotClipGeometry(geometry, &path, nullptr));

  EXPECT_TRUE(path.contains(2, 2));
  EXPECT_TRUE(path.contains(22, 2));
  EXPECT_FALSE(path.contains(5, 20));
  EXPECT_EQ(path.countVerbs(), 8);  // Two contours of move, two lines, close.
}

}  // namespace
}  // namespace SkiaSG
