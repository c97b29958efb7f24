// Copyright Orvo Studio authors.
#pragma once

// How the editor's scene previews reach the frames of one captured view: a
// GPU texture waiting to be shown (GPU path), or the latest rendered image
// (software path).
//
// Threading: any thread; implementations lock.

#include <QtGui/QImage>

#include "Render/SharedTexture.h"
#include "base/memory/scoped_refptr.h"

namespace Orvo {

class FramePresenterSink
{
public:
    virtual ~FramePresenterSink() = default;

    // A newly rendered texture waits to be shown.
    virtual bool IsProducerReadyForSwap() = 0;
    // Takes the waiting texture; null when none.
    virtual scoped_refptr<SharedTexture> GetNextDisplayTexture() = 0;
    // Gives a texture back once it is no longer shown.
    virtual void RecycleDisplayTexture(scoped_refptr<SharedTexture>&& texture) = 0;
    // The latest image of the software path; a null image when none.
    virtual QImage GetCurrentDisplayImage() = 0;
};

} // namespace Orvo
