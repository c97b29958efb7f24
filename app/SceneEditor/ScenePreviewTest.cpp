// Copyright Orvo Studio authors.
// The editor's picture of a canvas over the real offscreen renderer: it
// shows the renderer's latest frame stretched over the item, and nothing for
// an object that is not a scene renderer.
// A single test: an offscreen renderer made after an earlier test's
// application and renderer went crashed the process.

#include "SceneEditor/ScenePreview.h"

#include <functional>
#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "QuickSceneRenderer.h"
#include "Render/FramePresenterSink.h"
#include "Render/OSRRender.h"
#include "Render/RenderThread.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"

namespace Orvo {
namespace {

// The renderer's threads run on real time, so this fixture has no mock
// clock.
class ScenePreviewTest : public testing::Test
{
protected:
    ScenePreviewTest()
    {
        // Before the renderer's offscreen view starts the scene graph.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
        m_renderer = OSRRender::Create(RenderThread::GetInstance()->task_runner());
        m_engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void TearDown() override
    {
        m_window.reset();
        m_canvas.reset();
        m_renderer = nullptr;
    }

    // Runs the main thread's tasks and Qt's events until `done`; the test's
    // own time-out ends a wait that never comes true.
    static void WaitUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            base::RunLoop().RunUntilIdle();
            QTest::qWait(10);
        }
    }

    // An empty canvas of 96 x 54, rendered (black).
    void RenderCanvas()
    {
        Scene* scene
            = m_scenes.InsertAtImpl(0, m_scenes.CreateScene(base::UnguessableToken::Create()));
        m_canvas = QuickSceneRenderer::Create(&m_engine, m_renderer, &m_scenes, m_source);
        ASSERT_TRUE(m_canvas->viewItem());
        m_canvas->setScene(scene);
        m_renderer->start(base::Milliseconds(20));
        WaitUntil([&] { return !frame().isNull(); });
    }

    QImage frame() { return m_canvas->framePresenterSink()->GetCurrentDisplayImage(); }

    // A window of 192 x 108 filled with a preview of `renderer`.
    ScenePreview* ShowPreview(QObject* renderer)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(Qt::white);
        m_window->resize(192, 108);
        auto* preview = new ScenePreview(m_window->contentItem());
        preview->setSize(QSizeF(192, 108));
        preview->setSceneRenderer(renderer);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return preview;
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    base::test::TaskEnvironment m_taskEnvironment;
    test::FakeSessionServices m_services;
    QQmlEngine m_engine;
    ScenesModel m_scenes { QSizeF(96, 54), base::BindRepeating([] {}), nullptr, nullptr };
    scoped_refptr<OSRRender> m_renderer;
    const streamcore::FrameSourceID m_source = streamcore::FrameSourceID::Create();
    oqk::scoped_qptr<QuickSceneRenderer> m_canvas;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(ScenePreviewTest, TheRenderersLatestFrameFillsThePreviewAndNothingElseDoes)
{
    RenderCanvas();
    const QRgb black = QColor(Qt::black).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    ASSERT_EQ(frame().pixel(95, 53), black);
    QObject other;
    ScenePreview* preview = ShowPreview(&other);
    QTest::qWait(3 * ScenePreview::kRefreshIntervalMs);
    EXPECT_EQ(m_window->grabWindow().pixel(0, 0), white);

    // Stretched to twice its size: the frame's bottom-right pixel lands on
    // the window's.
    preview->setSceneRenderer(m_canvas.get());
    WaitUntil([&] { return m_window->grabWindow().pixel(191, 107) == black; });
    EXPECT_EQ(m_window->grabWindow().pixel(0, 0), black);
}

} // namespace
} // namespace Orvo
