// Copyright Orvo Studio authors.
#include "Render/PresentFrameQueue.h"

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {
namespace {

using Usage = SharedTexture::Usage;

class PresentFrameQueueTest : public testing::Test
{
protected:
    std::shared_ptr<SkiaGpuContext> m_context = SkiaGpuContext::Create();
    scoped_refptr<SharedTextureManager> m_manager = base::MakeRefCounted<SharedTextureManager>();
    PresentFrameQueue m_queue { m_manager, SkISize::Make(16, 8) };
};

TEST_F(PresentFrameQueueTest, EmptySizeGivesNoBuffer)
{
    PresentFrameQueue queue(m_manager, SkISize::Make(0, 5));
    EXPECT_FALSE(queue.GetNextRenderBuffer(*m_context));
}

TEST_F(PresentFrameQueueTest, ASecondSwapSendsTheUnshownTextureBackForReuse)
{
    scoped_refptr<SharedTexture> first = m_queue.GetNextRenderBuffer(*m_context);
    scoped_refptr<SharedTexture> second = m_queue.GetNextRenderBuffer(*m_context);
    ASSERT_TRUE(first && second);
    SharedTexture* firstRaw = first.get();
    SharedTexture* secondRaw = second.get();
    m_queue.SwapPresentBuffer(std::move(first));
    m_queue.SwapPresentBuffer(std::move(second));
    EXPECT_TRUE(m_queue.IsNextDisplayTextureReady());
    EXPECT_EQ(firstRaw->usage(), Usage::RenderTarget);
    EXPECT_EQ(m_queue.GetNextRenderBuffer(*m_context).get(), firstRaw);

    scoped_refptr<SharedTexture> shown = m_queue.GetNextDisplayTexture();
    EXPECT_EQ(shown.get(), secondRaw);
    EXPECT_EQ(shown->usage(), Usage::QueuedForPresent);
    EXPECT_FALSE(m_queue.GetNextDisplayTexture());
}

TEST_F(PresentFrameQueueTest, ResizeDropsFreeTexturesOfTheOldSizeWhenMet)
{
    scoped_refptr<SharedTexture> a = m_queue.GetNextRenderBuffer(*m_context);
    scoped_refptr<SharedTexture> b = m_queue.GetNextRenderBuffer(*m_context);
    m_queue.ReturnRenderBuffer(std::move(a));
    m_queue.ReturnRenderBuffer(std::move(b));
    m_queue.Resize(SkISize::Make(8, 8));
    base::test::ScopedLogCapture log;
    scoped_refptr<SharedTexture> fresh = m_queue.GetNextRenderBuffer(*m_context);
    EXPECT_EQ(log.CountContaining("Dropping queued texture due to size mismatch 16x8 != 8x8"), 2u);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size(), SkISize::Make(8, 8));
}

TEST_F(PresentFrameQueueTest, ReturnedTexturesOfAnotherSizeOrExpiredAreNotKept)
{
    scoped_refptr<SharedTexture> texture = m_queue.GetNextRenderBuffer(*m_context);
    SharedTexture* raw = texture.get();
    m_queue.Resize(SkISize::Make(8, 8));
    m_queue.ReturnDisplayTexture(std::move(texture));
    m_queue.Resize(SkISize::Make(16, 8));
    EXPECT_NE(m_queue.GetNextRenderBuffer(*m_context).get(), raw);

    scoped_refptr<SharedTexture> expiring = m_queue.GetNextRenderBuffer(*m_context);
    SharedTexture* expiringRaw = expiring.get();
    m_manager->ExpireAll();
    base::test::ScopedLogCapture log;
    m_queue.ReturnRenderBuffer(std::move(expiring));
    EXPECT_TRUE(log.Contains("Dropping expired texture"));
    EXPECT_NE(m_queue.GetNextRenderBuffer(*m_context).get(), expiringRaw);
}

} // namespace
} // namespace Orvo
