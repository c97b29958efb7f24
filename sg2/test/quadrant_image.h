// Copyright Orvo Studio authors.
#ifndef SG2_TEST_QUADRANT_IMAGE_H_
#define SG2_TEST_QUADRANT_IMAGE_H_

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace sg2::test {

// A `size` x `size` image of red, green / blue, white quadrants, so that
// scaling, tiling, mirroring and nine-patch cells show in the pixels.
inline QImage QuadrantImage(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  const int half = size / 2;
  QPainter painter(&image);
  painter.fillRect(0, 0, half, half, Qt::red);
  painter.fillRect(half, 0, size - half, half, Qt::green);
  painter.fillRect(0, half, half, size - half, Qt::blue);
  painter.fillRect(half, half, size - half, size - half, Qt::white);
  return image;
}

}  // namespace sg2::test

#endif  // SG2_TEST_QUADRANT_IMAGE_H_
