// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_PIXMAP_TEXTURE_H_
#define SG2_SOFTWARE_PIXMAP_TEXTURE_H_

// A texture of the software path: a pixmap the painter draws directly.
//
// Threading: made and drawn on the GUI thread.

#include <QtGui/QPixmap>
#include <QtQuick/QSGTexture>

namespace sg2::software {

class PixmapTexture : public QSGTexture {
  Q_OBJECT

 public:
  PixmapTexture(const QImage& image, bool has_alpha);
  explicit PixmapTexture(const QPixmap& pixmap);
  ~PixmapTexture() override;

  qint64 comparisonKey() const override;
  QSize textureSize() const override;
  bool hasAlphaChannel() const override;
  bool hasMipmaps() const override;

  const QPixmap& pixmap() const { return pixmap_; }

 private:
  const QPixmap pixmap_;
  const bool has_alpha_;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_PIXMAP_TEXTURE_H_
