// Copyright Orvo Studio authors.
#include "Render/CpuPresentFrameBuffer.h"

#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkColorSpace.h"

namespace Orvo {
namespace {

QImage ImageFromSurface(SkSurface& surface)
{
    QImage image(surface.width(), surface.height(), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return QImage();
    const SkImageInfo info = SkImageInfo::Make(surface.width(), surface.height(),
        kRGBA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB());
    if (!surface.readPixels(info, image.bits(), image.bytesPerLine(), 0, 0))
        return QImage();
    return image;
}

} // namespace

CpuPresentFrameBuffer::CpuPresentFrameBuffer(SkISize size)
    : m_size(size)
{
}

CpuPresentFrameBuffer::~CpuPresentFrameBuffer() = default;

void CpuPresentFrameBuffer::Resize(SkISize size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_spareSurface.reset();
    m_displayImage = QImage();
}

sk_sp<SkSurface> CpuPresentFrameBuffer::AcquireRenderSurface()
{
    TRACE_EVENT0("renderer", "CpuPresentFrameBuffer::AcquireRenderSurface");
    if (m_size.width() <= 0 || m_size.height() <= 0) {
        LOG(INFO) << "Invalid empty CPU surface request";
        return nullptr;
    }
    if (m_spareSurface && m_spareSurface->width() == m_size.width()
        && m_spareSurface->height() == m_size.height()) {
        return std::move(m_spareSurface);
    }
    return CreateSurface();
}

void CpuPresentFrameBuffer::PublishRenderedSurface(sk_sp<SkSurface> surface)
{
    TRACE_EVENT0("renderer", "CpuPresentFrameBuffer::PublishRenderedSurface");
    m_displayImage = surface ? ImageFromSurface(*surface) : QImage();
    if (surface && surface->width() == m_size.width() && surface->height() == m_size.height())
        m_spareSurface = std::move(surface);
}

QImage CpuPresentFrameBuffer::GetCurrentDisplayImage() const
{
    TRACE_EVENT0("renderer", "CpuPresentFrameBuffer::GetCurrentDisplayImage");
    return m_displayImage;
}

sk_sp<SkSurface> CpuPresentFrameBuffer::CreateSurface() const
{
    if (m_size.width() <= 0 || m_size.height() <= 0)
        return nullptr;
    return SkSurfaces::Raster(SkImageInfo::Make(m_size.width(), m_size.height(),
        kBGRA_8888_SkColorType, kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
}

} // namespace Orvo
