// Copyright Orvo Studio authors.
#include "sg2/render_loop.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QRunnable>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariantAnimation>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "base/test/expect_in_child.h"
#include "sg2/begin_frame_driver.h"
#include "sg2/plugin.h"
#include "sg2/test/quadrant_image.h"
#include "sg2/test/recorded_trace.h"

namespace sg2 {
namespace {

// A loaded machine can take seconds to map a window under a fresh display.
constexpr int kExposeTimeoutMs = 30000;

// A window of the kinds of nodes application windows are made of: plain,
// bordered, rounded and gradient rectangles, text in two styles, a scaled and
// a tiled image, a border image, an opacity group, a clip, an item layer and
// a shape, alone and inside an item layer.
constexpr char kScene[] = R"(
import QtQuick
import QtQuick.Shapes
Window {
    width: 320; height: 240; color: "#202124"
    Rectangle { x: 10; y: 10; width: 80; height: 50; color: "#3d8bfd" }
    Rectangle { x: 100; y: 10; width: 80; height: 50; color: "#f4f4f4"; border.width: 3; border.color: "#aa2222" }
    Rectangle { x: 190; y: 10; width: 80; height: 50; radius: 12; color: "#44aa66"; border.width: 2; border.color: "white" }
    Rectangle { x: 10; y: 70; width: 80; height: 50
        gradient: Gradient { GradientStop { position: 0; color: "yellow" } GradientStop { position: 1; color: "purple" } } }
    Text { x: 100; y: 70; text: "Orvo Studio"; color: "white"; font.pixelSize: 18; font.family: "DejaVu Sans" }
    Text { x: 100; y: 95; text: "Outlined"; color: "black"; style: Text.Outline; styleColor: "orange"; font.pixelSize: 16; font.family: "DejaVu Sans" }
    Image { x: 10; y: 130; width: 60; height: 60; source: "image.png"; smooth: false }
    Image { x: 80; y: 130; width: 70; height: 50; source: "image.png"; fillMode: Image.Tile }
    BorderImage { x: 160; y: 130; width: 90; height: 60; source: "image.png"
        border { left: 4; top: 4; right: 4; bottom: 4 } }
    Item { x: 260; y: 70; width: 50; height: 120; opacity: 0.5
        Rectangle { anchors.fill: parent; color: "red" } }
    Item { x: 190; y: 70; width: 60; height: 50; clip: true
        Rectangle { x: -20; y: 10; width: 120; height: 80; color: "cyan" } }
    Rectangle { x: 10; y: 200; width: 150; height: 30; color: "#884488"; layer.enabled: true
        Text { anchors.centerIn: parent; text: "layer"; color: "white"; font.family: "DejaVu Sans" } }
    Shape { x: 270; y: 10; width: 40; height: 40
        ShapePath { fillColor: "#ffcc00"; strokeColor: "white"; strokeWidth: 2
            startX: 0; startY: 40; PathLine { x: 20; y: 0 } PathLine { x: 40; y: 40 } PathLine { x: 0; y: 40 } } }
    Item { x: 170; y: 195; width: 140; height: 40; layer.enabled: true
        Shape { anchors.fill: parent
            ShapePath { fillColor: "#22ddee"; strokeColor: "#ff4488"; strokeWidth: 3
                startX: 2; startY: 38; PathLine { x: 70; y: 2 } PathLine { x: 138; y: 38 } PathLine { x: 2; y: 38 } } } }
}
)";

std::unique_ptr<QGuiApplication> MakeApplication() {
  static int argc = 1;
  static char name[] = "sg2_unittests";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Shows a small plain window and waits until it is on the screen.
bool ShowSmallWindow(QQuickWindow* window) {
  window->resize(64, 64);
  window->show();
  return QTest::qWaitForWindowExposed(window, kExposeTimeoutMs);
}

// Renders kScene in a fresh application whose backend is already chosen and
// saves the window's pixels as `out`.
bool RenderScene(const QString& dir, const QString& out) {
  std::unique_ptr<QGuiApplication> application = MakeApplication();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl::fromLocalFile(dir + QStringLiteral("/scene.qml")));
  std::unique_ptr<QObject> object(component.create());
  auto* window = qobject_cast<QQuickWindow*>(object.get());
  if (!window) {
    fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return false;
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window, kExposeTimeoutMs))
    return false;
  return window->grabWindow().save(out);
}

// Per-pixel channel differences of two equally sized images: the mean, and
// the share of pixels off by more than `threshold` in any channel.
struct Difference {
  double mean = 0;
  double share_above = 0;
};

Difference Compare(const QImage& a, const QImage& b, int threshold) {
  Difference result;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int64_t sum = 0;
  int64_t above = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      sum += d;
      above += d > threshold;
    }
  }
  const double pixels = double(x.width()) * x.height();
  result.mean = sum / pixels;
  result.share_above = above / pixels;
  return result;
}

// A window made from `qml`, shown, counting the frames it draws.
class ShownWindow {
 public:
  explicit ShownWindow(const char* qml) : component_(&engine_) {
    component_.setData(qml, QUrl());
    object_.reset(component_.create());
    window_ = qobject_cast<QQuickWindow*>(object_.get());
    if (!window_)
      return;
    QObject::connect(window_, &QQuickWindow::frameSwapped, [this] { ++frames_; });
    window_->show();
    shown_ = QTest::qWaitForWindowExposed(window_, kExposeTimeoutMs) &&
             QTest::qWaitFor([this] { return frames_ > 0; });
  }

  bool shown() const { return shown_; }
  QQuickWindow* window() const { return window_; }

  // Sets a property of the window and waits for the frame that follows.
  bool Set(const char* property, const QVariant& value) {
    const int before = frames_;
    window_->setProperty(property, value);
    return QTest::qWaitFor([&] { return frames_ > before; });
  }

  // What the screen shows of the window now.
  QImage OnScreen() const {
    QCoreApplication::processEvents();
    return window_->screen()->grabWindow(window_->winId()).toImage();
  }

 private:
  QQmlEngine engine_;
  QQmlComponent component_;
  std::unique_ptr<QObject> object_;
  QQuickWindow* window_ = nullptr;
  int frames_ = 0;
  bool shown_ = false;
};

TEST(RenderLoopTest, InitPluginSelectsTheSg2Backend) {
  EXPECT_IN_CHILD({
    CHILD_EXPECT(!IsUsingSG2());
    InitPlugin(SoftwareRenderer::kSg2);
    CHILD_EXPECT(IsUsingSG2());
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    QQuickWindow window;
    CHILD_EXPECT(QQuickWindow::sceneGraphBackend() == QStringLiteral("sg2"));
    CHILD_EXPECT(RenderLoop::instance() != nullptr);
    CHILD_EXPECT(window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software);
  });
}

TEST(RenderLoopTest, WindowMatchesQtsSoftwareAdaptation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(test::QuadrantImage(16).save(dir.filePath(QStringLiteral("image.png"))));
  const QString ours = dir.filePath(QStringLiteral("sg2.png"));
  const QString qts = dir.filePath(QStringLiteral("software.png"));
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    CHILD_EXPECT(RenderScene(dir.path(), ours));
    CHILD_EXPECT(QQuickWindow::sceneGraphBackend() == QStringLiteral("sg2"));
  });
  EXPECT_IN_CHILD({
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    CHILD_EXPECT(RenderScene(dir.path(), qts));
  });
  const QImage a(ours);
  const QImage b(qts);
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  const Difference difference = Compare(a, b, /*threshold=*/40);
  if (difference.mean > 1.0 || difference.share_above > 0.01) {
    a.save(QStringLiteral("/tmp/sg2_unittests_sg2.png"));
    b.save(QStringLiteral("/tmp/sg2_unittests_software.png"));
  }
  EXPECT_LT(difference.mean, 1.0);
  EXPECT_LT(difference.share_above, 0.01);
}

// What the window shows on the screen after changes repainted in part is
// what a full repaint draws.
void CheckPartialRepaints() {
  {
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    ShownWindow shown(R"(
        import QtQuick
        Window {
            width: 200; height: 120; color: "#101010"
            property alias boxX: box.x
            property alias label: text.text
            property alias shown: gone.visible
            Rectangle { id: box; x: 10; y: 10; width: 40; height: 40; radius: 6; color: "orange" }
            Rectangle { id: gone; x: 120; y: 10; width: 40; height: 40; color: "teal" }
            Text { id: text; x: 10; y: 80; text: "first"; color: "white"; font.family: "DejaVu Sans" }
        })");
    CHILD_EXPECT(shown.shown());
    QQuickWindow* window = shown.window();
    const struct {
      const char* property;
      QVariant value;
    } kChanges[] = {{"boxX", 70}, {"label", QStringLiteral("second, longer")}, {"shown", false}};
    for (const auto& change : kChanges) {
      CHILD_EXPECT(shown.Set(change.property, change.value));
      const QImage on_screen = shown.OnScreen();
      CHILD_EXPECT(Compare(on_screen, window->grabWindow(), /*threshold=*/8).share_above == 0);
    }
    // Released resources come back whole at the next frame.
    window->releaseResources();
    CHILD_EXPECT(shown.Set("boxX", 20));
    CHILD_EXPECT(Compare(shown.OnScreen(), window->grabWindow(), /*threshold=*/8).share_above == 0);
  }
}

TEST(RenderLoopTest, PartialRepaintsLeaveTheWindowAsAFullRepaintWould) {
  EXPECT_IN_CHILD({ CheckPartialRepaints(); });
}

// A shape draws through the painter of the render in progress; inside an
// item layer that is the layer's own, and the layer follows its changes.
TEST(RenderLoopTest, ShapesInsideItemLayersDrawAndFollowTheirChanges) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    ShownWindow shown(R"(
        import QtQuick
        import QtQuick.Shapes
        Window {
            width: 120; height: 80; color: "black"
            property alias fill: path.fillColor
            Item { x: 10; y: 10; width: 100; height: 60; layer.enabled: true
                Shape { anchors.fill: parent
                    ShapePath { id: path; fillColor: "red"; strokeColor: "transparent"
                        startX: 0; startY: 0; PathLine { x: 100; y: 0 } PathLine { x: 100; y: 30 }
                        PathLine { x: 0; y: 30 } PathLine { x: 0; y: 0 } } } }
        })");
    CHILD_EXPECT(shown.shown());
    // The top half of the layer is the shape, upright; the bottom half shows
    // the window through the layer.
    QImage image = shown.OnScreen();
    CHILD_EXPECT(image.pixelColor(60, 20) == QColor(Qt::red));
    CHILD_EXPECT(image.pixelColor(60, 60) == QColor(Qt::black));
    CHILD_EXPECT(shown.Set("fill", QColor(Qt::blue)));
    image = shown.OnScreen();
    CHILD_EXPECT(image.pixelColor(60, 20) == QColor(Qt::blue));
    CHILD_EXPECT(image.pixelColor(60, 60) == QColor(Qt::black));
  });
}

// Counts its runs and its deletions.
class CountingJob : public QRunnable {
 public:
  explicit CountingJob(int* runs_and_deletions) : counts_(runs_and_deletions) {}
  ~CountingJob() override { ++counts_[1]; }
  void run() override { ++counts_[0]; }

 private:
  int* const counts_;
};

TEST(RenderLoopTest, JobsRunAtOnceForKnownWindowsAndAreDroppedForOthers) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    QQuickWindow window;
    CHILD_EXPECT(ShowSmallWindow(&window));
    int counts[2] = {};  // Runs, deletions.
    window.scheduleRenderJob(new CountingJob(counts), QQuickWindow::NoStage);
    CHILD_EXPECT(counts[0] == 1 && counts[1] == 1);
    RenderLoop::instance()->postJob(nullptr, new CountingJob(counts));
    CHILD_EXPECT(counts[0] == 1 && counts[1] == 2);
  });
}

TEST(RenderLoopTest, IncubationInterleavesOnlyWhileAnimationsRunInAShownWindow) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    QQuickWindow window;  // Makes the loop.
    RenderLoop* loop = RenderLoop::instance();
    CHILD_EXPECT(loop);
    QVariantAnimation animation;
    animation.setStartValue(0);
    animation.setEndValue(1);
    animation.setDuration(60000);
    animation.start();
    CHILD_EXPECT(QTest::qWaitFor([&] { return loop->animationDriver()->isRunning(); }));
    CHILD_EXPECT(!loop->interleaveIncubation());
    CHILD_EXPECT(ShowSmallWindow(&window));
    CHILD_EXPECT(loop->interleaveIncubation());
    animation.stop();
    CHILD_EXPECT(QTest::qWaitFor([&] { return !loop->animationDriver()->isRunning(); }));
    CHILD_EXPECT(!loop->interleaveIncubation());
  });
}

TEST(RenderLoopDeathTest, AContextAskedForOutsideAWindowsInitialisationStopsTheProcess) {
  EXPECT_DEATH(
      {
        InitPlugin(SoftwareRenderer::kSg2);
        std::unique_ptr<QGuiApplication> application = MakeApplication();
        QQuickWindow window;  // Initialised in full.
        RenderLoop::instance()->sceneGraphContext();
      },
      "pending");
}

TEST(RenderLoopTest, WindowLifecycleIsTraced) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    test::RecordedTrace trace;
    {
      QQuickWindow window;
      CHILD_EXPECT(ShowSmallWindow(&window));
      window.hide();
    }
    trace.Stop();
    for (const char* name : {"RenderLoop::exposureChanged", "RenderLoop::handleUpdateRequest",
                             "RenderLoop::hide", "RenderLoop::windowDestroyed"}) {
      CHILD_EXPECT(!trace.Arguments(name, "B").empty());
    }
  });
}

TEST(RenderLoopTest, ChildWindowsDieWithTheirParent) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    auto parent = std::make_unique<QQuickWindow>();
    auto* child = new QQuickWindow();
    child->setParent(parent.get());  // A QObject child, as QML makes popups.
    CHILD_EXPECT(ShowSmallWindow(parent.get()));
    CHILD_EXPECT(ShowSmallWindow(child));
    parent->destroy();
    parent.reset();
    CHILD_EXPECT(RenderLoop::instance()->windows().isEmpty());
  });
}

TEST(RenderLoopTest, BeginFramesAdvanceAnimationsThenUpdateRequestedWindows) {
  EXPECT_IN_CHILD({
    InitPlugin(SoftwareRenderer::kSg2);
    std::unique_ptr<QGuiApplication> application = MakeApplication();
    QQuickWindow window;
    CHILD_EXPECT(ShowSmallWindow(&window));
    RenderLoop* loop = RenderLoop::instance();
    CHILD_EXPECT(loop);
    std::vector<std::string> order;  // What happened, in order.
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { order.push_back("frame"); });
    // Let the frames of showing the window pass.
    CHILD_EXPECT(QTest::qWaitFor([&] { return !order.empty(); }));
    QTest::qWait(100);
    order.clear();
    QObject::connect(loop, &RenderLoop::onRenderTick, [&] { order.push_back("tick"); });
    std::unique_ptr<BeginFrameDriver> driver = BeginFrameDriver::Create(*loop);
    driver->RegisterWindow(window);
    driver->RequestWindowUpdate(window);
    driver->RequestWindowUpdate(window);  // Twice before a begin-frame counts once.
    CHILD_EXPECT(QTest::qWaitFor([&] { return order.size() >= 2; }));
    CHILD_EXPECT(order[0] == "tick");
    CHILD_EXPECT(order[1] == "frame");
    // Later begin-frames tick without drawing the window again.
    CHILD_EXPECT(QTest::qWaitFor([&] { return order.size() >= 4; }));
    CHILD_EXPECT(std::count(order.begin(), order.end(), "frame") == 1);
    driver->UnregisterWindow(window);
  });
}

}  // namespace
}  // namespace sg2
