// Copyright Orvo Studio authors.
#ifndef SKIASG_IMAGE_CONVERSION_H_
#define SKIASG_IMAGE_CONVERSION_H_

// Conversions between Qt images and Skia images.
//
// toSkImage() shares the QImage's pixels whenever Skia has the same layout
// (the Skia image keeps a copy of the QImage, whose copy-on-write keeps the
// buffer unchanged for it); other formats are converted to premultiplied ARGB
// first. toQt() reads the pixels into a new QImage.
//
// Threading: any thread that owns the images; the Skia image may outlive the
// QImage, and its release may run on whichever thread drops it last.

#include <QtGui/QImage>

#include "include/core/SkImage.h"
#include "include/core/SkRefCnt.h"

class GrDirectContext;

namespace SkiaSG {

// Null for a null image or one that cannot be converted.
sk_sp<SkImage> toSkImage(const QImage& image);

// A QImage in the format that follows the image's colour type alone (the
// alpha type is not translated); null for colour types without a QImage
// twin. `context` reads GPU-backed images and may be null for raster ones.
QImage toQt(sk_sp<SkImage> image, GrDirectContext* context);

}  // namespace SkiaSG

#endif  // SKIASG_IMAGE_CONVERSION_H_
