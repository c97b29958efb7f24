// Copyright Orvo Studio authors.
#include "Render/OSRRender.h"
#include "Render/RenderTestSupport.h"

#include <memory>
#include <vector>

#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <gtest/gtest.h>

#include "Render/ItemCaptureContext.h"
#include "Render/OffscreenQuickView.h"
#include "Render/RenderThread.h"
#include "Render/ScopedRefFromEffectItem.h"
#include "ScopedRuntimeSwitchOverridesForTesting.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/metrics/histogram_tester.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "include/gpu/GrDirectContext.h"
#include "media/base/video_frame.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {
namespace {

using test::FrameCollector;

using MemoryPreference = streamcore::CapturableFrameSink::MemoryPreference;

class OSRRenderTest : public testing::Test
{
protected:
    // A canvas root of `size` in the offscreen view, holding `qml`.
    QQuickItem* addCanvas(QSizeF size, const QByteArray& qml)
    {
        auto* root = new ScopedRefFromEffectItem(m_renderer->view()->getContentItem());
        root->setSize(size);
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\n" + qml, QUrl());
        auto* content = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(content) << component.errorString().toStdString();
        if (content) {
            content->setParent(root);
            content->setParentItem(root);
        }
        return root;
    }

    void TearDown() override
    {
        m_collector.Disconnect();
        m_renderer = nullptr;
    }

    base::test::TaskEnvironment m_taskEnvironment;
    QQmlEngine m_engine;
    scoped_refptr<OSRRender> m_renderer
        = OSRRender::Create(RenderThread::GetInstance()->task_runner());
    FrameCollector m_collector { m_taskEnvironment.GetMainThreadTaskRunner() };
};

TEST_F(OSRRenderTest, AQmlItemReachesACpuClientAtTheRequestedSizeAndInterval)
{
    QQuickItem* canvas
        = addCanvas({ 320, 180 }, "Rectangle { anchors.fill: parent; color: 'red' }");
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    m_renderer->captureItem(canvas, source);
    m_renderer->frameSink()->AttachCaptureClient(&m_collector, source, MemoryPreference::kCPU,
        gfx::Size(160, 90), base::Milliseconds(100), /*reset_intervals=*/false);
    m_renderer->start(base::Milliseconds(20));

    const auto frames = m_collector.waitFor(3);
    for (size_t i = 0; i < frames.size(); ++i) {
        scoped_refptr<media::VideoFrame> frame = frames[i]->as_videoframe();
        EXPECT_EQ(frames[i]->visible_size(), gfx::Size(160, 90));
        EXPECT_EQ(frame->format(), media::PIXEL_FORMAT_I420);
        EXPECT_NEAR(frame->data(0)[frame->stride(0) * 45 + 80], 81, 1); // Rec. 601 red.
        if (i > 0) {
            EXPECT_GE(frames[i]->timestamp() - frames[i - 1]->timestamp(), base::Milliseconds(100));
        }
    }
}

TEST_F(OSRRenderTest, ThreeChangesInOneBurstGiveOneSynchronisation)
{
    QQuickItem* canvas
        = addCanvas({ 64, 64 }, "Rectangle { anchors.fill: parent; color: 'black' }");
    auto* rect = canvas->childItems().front();
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    m_renderer->captureItem(canvas, source);
    m_renderer->frameSink()->AttachCaptureClient(
        &m_collector, source, MemoryPreference::kCPU, gfx::Size(64, 64), std::nullopt, false);
    m_renderer->start(base::Milliseconds(10));
    m_collector.waitFor(1);

    base::HistogramTester histograms;
    rect->setProperty("color", QColor(Qt::blue));
    rect->setOpacity(0.99);
    rect->setProperty("color", QColor(Qt::white));
    // Wait for a white frame: the burst has been synchronised by then.
    for (;;) {
        m_collector.clear();
        auto frames = m_collector.waitFor(1);
        if (frames.back()->as_videoframe()->data(0)[0] > 200)
            break;
    }
    histograms.ExpectTotalCount("Orvo.OSR.TimeToSyncSceneGraphMicros", 1);
}

TEST_F(OSRRenderTest, OddClientSizesAndEmptyCanvasesDoNotStopTheOthers)
{
    QQuickItem* empty = addCanvas({ 0, 0 }, "Item {}");
    QQuickItem* canvas
        = addCanvas({ 1920.9, 1080.2 }, "Rectangle { anchors.fill: parent; color: 'white' }");
    m_renderer->captureItem(empty, streamcore::FrameSourceID::Create());
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    scoped_refptr<ItemCaptureContext> context = m_renderer->captureItem(canvas, source);
    EXPECT_EQ(m_renderer->captureItem(canvas, streamcore::FrameSourceID::Create()), context);
    m_renderer->frameSink()->AttachCaptureClient(
        &m_collector, source, MemoryPreference::kCPU, gfx::Size(161, 91), std::nullopt, false);
    base::test::ScopedLogCapture log;
    m_renderer->start(base::Milliseconds(20));

    const auto frames = m_collector.waitFor(1);
    EXPECT_EQ(frames[0]->visible_size(), gfx::Size(161, 91));
    EXPECT_EQ(frames[0]->as_videoframe()->coded_size(), gfx::Size(162, 92));
    // A tick publishes its image after delivering its frames; the next tick's
    // frame comes after it.
    m_collector.waitFor(2);
    EXPECT_EQ(context->GetCurrentDisplayImage().size(), QSize(1920, 1080));
    EXPECT_FALSE(log.Contains("Failed to get CPU render surface"));
}

TEST_F(OSRRenderTest, GpuPathDeliversNV12AndBT709Frames)
{
    ScopedRuntimeSwitchOverridesForTesting gpu(/*headless=*/false, /*softwareRendering=*/false,
        /*skiaSoftwareRendering=*/false);
    QQuickItem* canvas = addCanvas({ 128, 72 }, "Rectangle { anchors.fill: parent; color: 'red' }");
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    scoped_refptr<ItemCaptureContext> context = m_renderer->captureItem(canvas, source);
    FrameCollector cpu(m_taskEnvironment.GetMainThreadTaskRunner());
    m_renderer->frameSink()->AttachCaptureClient(
        &m_collector, source, MemoryPreference::kGPU, gfx::Size(128, 72), std::nullopt, false);
    m_renderer->frameSink()->AttachCaptureClient(
        &cpu, source, MemoryPreference::kCPU, gfx::Size(64, 36), std::nullopt, false);
    m_renderer->start(base::Milliseconds(20));

    scoped_refptr<media::VideoFrame> nv12 = m_collector.waitFor(1).front()->as_videoframe();
    EXPECT_EQ(nv12->format(), media::PIXEL_FORMAT_NV12);
    EXPECT_EQ(nv12->data(0)[0], 63);
    EXPECT_EQ(nv12->data(1)[0], 102);
    EXPECT_EQ(nv12->data(1)[1], 240);
    scoped_refptr<media::VideoFrame> i420 = cpu.waitFor(1).front()->as_videoframe();
    // The rendered texture waits for the preview once its tick is over (by
    // the time the next tick delivers); taking it empties the slot.
    m_collector.waitFor(2);
    scoped_refptr<SharedTexture> shown = context->GetNextDisplayTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), SkISize::Make(128, 72));
    shown->setUsage(SharedTexture::Usage::OnScreen);
    shown->setUsage(SharedTexture::Usage::QueuedForReturn);
    context->RecycleDisplayTexture(std::move(shown));
    EXPECT_EQ(i420->ColorSpace(), gfx::ColorSpace::CreateREC709());
    EXPECT_EQ(i420->data(0)[0], 63);
    cpu.Disconnect();
}

TEST_F(OSRRenderTest, ADisabledCanvasIsNotRenderedWhileTheOthersAre)
{
    QQuickItem* disabled
        = addCanvas({ 32, 32 }, "Rectangle { anchors.fill: parent; color: 'red' }");
    QQuickItem* enabled
        = addCanvas({ 32, 32 }, "Rectangle { anchors.fill: parent; color: 'blue' }");
    const streamcore::FrameSourceID disabledSource = streamcore::FrameSourceID::Create();
    const streamcore::FrameSourceID enabledSource = streamcore::FrameSourceID::Create();
    scoped_refptr<ItemCaptureContext> disabledContext
        = m_renderer->captureItem(disabled, disabledSource);
    m_renderer->captureItem(enabled, enabledSource);
    FrameCollector disabledFrames(m_taskEnvironment.GetMainThreadTaskRunner());
    m_renderer->frameSink()->AttachCaptureClient(&disabledFrames, disabledSource,
        MemoryPreference::kCPU, gfx::Size(32, 32), std::nullopt, false);
    m_renderer->frameSink()->AttachCaptureClient(&m_collector, enabledSource,
        MemoryPreference::kCPU, gfx::Size(32, 32), std::nullopt, false);
    m_renderer->start(base::Milliseconds(10));
    disabledFrames.waitFor(2);
    const QImage lastImage = disabledContext->GetCurrentDisplayImage();

    m_collector.clear();
    disabledContext->setEnabled(false);
    // A tick that started before the change may still render it once, before
    // the enabled canvas's frame of that tick.
    m_collector.waitFor(1);
    disabledFrames.clear();
    m_collector.clear();
    m_collector.waitFor(3);
    EXPECT_TRUE(disabledFrames.waitFor(0).empty());
    EXPECT_FALSE(disabledContext->GetCurrentDisplayImage().isNull());
    EXPECT_EQ(
        disabledContext->GetCurrentDisplayImage().pixelColor(5, 5), lastImage.pixelColor(5, 5));
    disabledFrames.Disconnect();
}

TEST_F(OSRRenderTest, FailedGpuWorkDeliversNothingForThatTickAndRenderingGoesOn)
{
    ScopedRuntimeSwitchOverridesForTesting gpu(/*headless=*/false, /*softwareRendering=*/false,
        /*skiaSoftwareRendering=*/false);
    QQuickItem* canvas = addCanvas({ 32, 32 }, "Rectangle { anchors.fill: parent; color: 'red' }");
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    m_renderer->captureItem(canvas, source);
    m_renderer->frameSink()->AttachCaptureClient(
        &m_collector, source, MemoryPreference::kGPU, gfx::Size(32, 32), std::nullopt, false);
    m_renderer->start(base::Milliseconds(10));
    m_collector.waitFor(1);

    base::test::ScopedLogCapture log;
    base::RunLoop failed;
    log.SetCallback(base::BindRepeating(
        [](scoped_refptr<base::SequencedTaskRunner> main, base::RepeatingClosure quit, int,
            const std::string& text) {
            if (text.find("GPU work failed; dropping unpublished frame") != std::string::npos)
                main->PostTask(FROM_HERE, quit);
        },
        m_taskEnvironment.GetMainThreadTaskRunner(), failed.QuitClosure()));
    RenderThread::GetInstance()->task_runner()->PostTask(FROM_HERE,
        base::BindOnce(
            [](QQuickItem* item) {
                GetRenderContext(item)->ganesh_context()->injectSubmitFailureForTesting();
            },
            canvas));
    failed.Run();
    m_collector.clear();
    EXPECT_EQ(m_collector.waitFor(2).size(), 2u);
}

TEST_F(OSRRenderTest, ALastReferenceDroppedOnTheRenderThreadIsDeletedOnTheOwnerThread)
{
    QPointer<QQuickItem> content = m_renderer->view()->getContentItem();
    base::WaitableEvent release;
    base::WaitableEvent released;
    RenderThread::GetInstance()->task_runner()->PostTask(FROM_HERE,
        base::BindOnce(
            [](scoped_refptr<OSRRender> renderer, base::WaitableEvent* release,
                base::WaitableEvent* released) {
                release->Wait();
                renderer = nullptr;
                released->Signal();
            },
            std::move(m_renderer), &release, &released));
    release.Signal();
    released.Wait();
    EXPECT_FALSE(content.isNull());
    base::RunLoop().RunUntilIdle();
    EXPECT_TRUE(content.isNull());
}

} // namespace
} // namespace Orvo
