// Copyright Orvo Studio authors.
#ifndef SKIASG_TEXTURE_H_
#define SKIASG_TEXTURE_H_

// The scene graph's only texture class: a QSGTexture over one SkImage, which
// the nodes that draw textures take out again. There are no GPU textures of
// our own; a CPU image drawn on a GPU canvas is uploaded by Skia.
//
// The process-wide counts of live textures and of their bytes (rows at their
// minimum length; mip levels not counted) are read by the offscreen renderer
// once per frame.
//
// Threading: created and destroyed on the render threads of the scene graphs
// that use it; the counters are atomics, readable from any thread.
// Ownership: owns a reference to its image, never replaced.

#include <cstdint>

#include <QtQuick/QSGTexture>

#include "include/core/SkImage.h"
#include "include/core/SkRefCnt.h"

namespace SkiaSG {

class Texture : public QSGTexture {
  Q_OBJECT

 public:
  explicit Texture(sk_sp<SkImage> image);
  ~Texture() override;

  sk_sp<SkImage> skImage() const { return sk_image_; }

  qint64 comparisonKey() const override;
  QSize textureSize() const override;
  bool hasAlphaChannel() const override;
  bool hasMipmaps() const override;

  static int64_t GetTextureCount();
  static int64_t GetTotalMemoryBytes();

 private:
  const sk_sp<SkImage> sk_image_;
  const int64_t byte_size_;
};

}  // namespace SkiaSG

#endif  // SKIASG_TEXTURE_H_
