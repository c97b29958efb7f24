// Copyright Orvo Studio authors.
#pragma once

// The software path's hand-over of one captured view's frames to its scene
// previews: keeps the latest rendered image as a QImage, and a spare raster
// surface of the view's size so steady rendering allocates no surface.
// A size change drops the spare surface and the image.
//
// Threading: no lock of its own; its owner (the capture context) calls it
// under its lock. Ownership: owned by the capture context.

#include <QtGui/QImage>

#include "include/core/SkRefCnt.h"
#include "include/core/SkSize.h"
#include "include/core/SkSurface.h"

namespace Orvo {

class CpuPresentFrameBuffer
{
public:
    explicit CpuPresentFrameBuffer(SkISize size);
    ~CpuPresentFrameBuffer();

    CpuPresentFrameBuffer(const CpuPresentFrameBuffer&) = delete;
    CpuPresentFrameBuffer& operator=(const CpuPresentFrameBuffer&) = delete;

    void Resize(SkISize size);
    // The spare surface when it has the size, else a new one; null for an
    // empty size.
    sk_sp<SkSurface> AcquireRenderSurface();
    // Shows `surface`'s pixels and keeps it as the spare when of our size.
    void PublishRenderedSurface(sk_sp<SkSurface> surface);
    // A shallow copy of the latest image (null image before the first).
    QImage GetCurrentDisplayImage() const;
    sk_sp<SkSurface> CreateSurface() const;

    SkISize size() const { return m_size; }

private:
    SkISize m_size;
    QImage m_displayImage;
    sk_sp<SkSurface> m_spareSurface;
};

} // namespace Orvo
