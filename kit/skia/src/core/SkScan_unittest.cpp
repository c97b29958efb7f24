// Copyright Orvo Studio authors.
#include "src/core/SkScan.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "include/core/SkMatrix.h"
#include "src/core/SkQtPath.h"

namespace {

// The coverage Qt's raster engine gives `path` when it fills it in one
// piece over `bounds`, as one Alpha8 image.
std::vector<uint8_t> OnePieceCoverage(const SkPath& path, bool antiAlias, const SkIRect& bounds) {
  QImage image(bounds.width(), bounds.height(), QImage::Format_Alpha8);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(-bounds.fLeft, -bounds.fTop);
    painter.drawPath(SkPathToFlattenedQPainterPath(path, 0.02f));
  }
  std::vector<uint8_t> coverage;
  for (int y = 0; y < bounds.height(); ++y) {
    const uint8_t* row = image.constScanLine(y);
    coverage.insert(coverage.end(), row, row + bounds.width());
  }
  return coverage;
}

SkPath Turned(const SkRect& rect, float degrees) {
  SkPath path = SkPath::Rect(rect);
  path.transform(SkMatrix::RotateDeg(degrees, {rect.centerX(), rect.centerY()}));
  return path;
}

// Masks are filled in bands of rows sized by the edges crossing them; the
// bands must join into exactly the coverage of one fill of the whole path:
// shapes of a few long edges (many rows each, many spans per row when the
// edges are nearly level), curves, several contours, and only part of the
// mask's rows asked for.
TEST(SkScanTest, BandedFillsMatchOneFillOfTheWholePath) {
  SkPath star;
  star.moveTo(300, 20);
  star.lineTo(480, 560);
  star.lineTo(20, 210);
  star.lineTo(580, 210);
  star.lineTo(120, 560);
  star.close();
  SkPath twoContours = Turned(SkRect::MakeXYWH(30.3f, 40.6f, 500, 300), 33);
  twoContours.addPath(Turned(SkRect::MakeXYWH(200, 300.25f, 350, 200), -71));
  const struct {
    const char* name;
    SkPath path;
    bool antiAlias;
    SkIRect bounds;  // inside the 620x600 mask
  } cases[] = {
      {"turned picture", Turned(SkRect::MakeXYWH(80.5f, 70.25f, 450, 420), 12), true,
       SkIRect::MakeWH(620, 600)},
      {"nearly level edges", Turned(SkRect::MakeXYWH(10, 250, 600, 90), 2.5f), true,
       SkIRect::MakeWH(620, 600)},
      {"aliased", Turned(SkRect::MakeXYWH(80.5f, 70.25f, 450, 420), -40), false,
       SkIRect::MakeWH(620, 600)},
      {"circle", SkPath::Circle(310, 300, 280), true, SkIRect::MakeWH(620, 600)},
      {"star, even-odd", star.makeFillType(SkPathFillType::kEvenOdd), true,
       SkIRect::MakeWH(620, 600)},
      {"two contours, rows in the middle", twoContours, true, SkIRect::MakeLTRB(0, 117, 620, 491)},
  };
  const SkIRect maskBounds = SkIRect::MakeWH(620, 600);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SkCoverageMask mask(maskBounds);
    SkScanFillPath(test.path, test.antiAlias, test.bounds, &mask);
    const std::vector<uint8_t> expected =
        OnePieceCoverage(test.path, test.antiAlias, test.bounds);
    int mismatches = 0;
    for (int y = test.bounds.fTop; y < test.bounds.fBottom; ++y) {
      const uint8_t* want =
          expected.data() + static_cast<size_t>(y - test.bounds.fTop) * test.bounds.width();
      if (std::memcmp(mask.row(y), want, static_cast<size_t>(test.bounds.width())) != 0)
        ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
