// Copyright Orvo Studio authors.
//
// Each QML scene of test/data is rendered by the scene-render harness twice,
// through the Skia scene graph and through Qt's own software adaptation, and
// the two pictures must match within a small tolerance: edges may differ by
// anti-aliasing and glyph rasterisation, areas may not.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace SkiaSG {
namespace {

struct SceneCase {
  const char* scene;
  bool blend_reference;  // The reference is composed from Qt's renders.
};

// Pixels whose largest channel difference is above this count as different.
constexpr int kChannelTolerance = 64;
// At most this share of pixels may differ (edges of glyphs and shapes).
constexpr double kMaxDifferentShare = 0.01;
// The mean of the largest channel difference over all pixels.
constexpr double kMaxMeanDifference = 3.0;

struct Difference {
  double different_share = 0;
  double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference result;
  int64_t different = 0;
  int64_t sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* row_a = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* row_b = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(row_a[x]) - qRed(row_b[x])),
                              std::abs(qGreen(row_a[x]) - qGreen(row_b[x])),
                              std::abs(qBlue(row_a[x]) - qBlue(row_b[x])),
                              std::abs(qAlpha(row_a[x]) - qAlpha(row_b[x]))});
      sum += d;
      different += d > kChannelTolerance;
    }
  }
  const double pixels = double(a.width()) * a.height();
  result.different_share = different / pixels;
  result.mean = sum / pixels;
  return result;
}

QImage Render(const QString& out_dir, const SceneCase& scene, const char* backend) {
  const QString out = out_dir + QStringLiteral("/%1-%2.png").arg(scene.scene, backend);
  QStringList arguments = {QStringLiteral("--backend=%1").arg(backend),
                           QStringLiteral("--qml=%1/%2.qml").arg(ORVO_SCENE_DIR, scene.scene),
                           QStringLiteral("--out=%1").arg(out)};
  if (scene.blend_reference && std::string(backend) == "software")
    arguments << QStringLiteral("--blend-reference");
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QStringLiteral(ORVO_RENDER_QML_SCENE), arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << "the harness failed for " << scene.scene << " on " << backend;
    return QImage();
  }
  return QImage(out).convertToFormat(QImage::Format_ARGB32);
}

class SceneRenderTest : public testing::TestWithParam<SceneCase> {};

TEST_P(SceneRenderTest, SkiaSceneGraphMatchesQtSoftwareRendering) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage skia = Render(dir.path(), GetParam(), "skia");
  const QImage reference = Render(dir.path(), GetParam(), "software");
  ASSERT_FALSE(skia.isNull());
  ASSERT_FALSE(reference.isNull());
  ASSERT_EQ(skia.size(), reference.size());

  const Difference difference = Compare(skia, reference);
  EXPECT_LE(difference.different_share, kMaxDifferentShare)
      << "mean difference " << difference.mean;
  EXPECT_LE(difference.mean, kMaxMeanDifference)
      << "share of different pixels " << difference.different_share;
}

INSTANTIATE_TEST_SUITE_P(Scenes,
                         SceneRenderTest,
                         testing::Values(SceneCase{"rectangles", false},
                                         SceneCase{"nested_opacity_rotation_clip", false},
                                         SceneCase{"images", false},
                                         SceneCase{"text", false},
                                         SceneCase{"effect_multiply", true}),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                           return std::string(info.param.scene);
                         });

}  // namespace
}  // namespace SkiaSG
