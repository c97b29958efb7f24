// Copyright Orvo Studio authors.
#ifndef SKIASG_TEST_FAKE_BACKING_STORE_ACCESS_H_
#define SKIASG_TEST_FAKE_BACKING_STORE_ACCESS_H_

// Stands in for a window's backing store in presenter tests: hands out an
// image of a chosen format and size as the paint device and counts the
// begin and end calls.

#include <QtGui/QImage>

#include "SkiaSG/backing_store_presenter.h"

namespace SkiaSG::test {

class FakeBackingStoreAccess : public BackingStorePresenter::Access {
 public:
  explicit FakeBackingStoreAccess(QImage::Format format, QSize size = QSize(20, 10))
      : image(size, format) {
    image.fill(0);
  }
  void beginPaint(QBackingStore&, const QRegion&) override { ++begins; }
  QPaintDevice* paintDevice(QBackingStore&) override { return &image; }
  void endPaint(QBackingStore&) override { ++ends; }

  QImage image;
  int begins = 0;
  int ends = 0;
};

}  // namespace SkiaSG::test

#endif  // SKIASG_TEST_FAKE_BACKING_STORE_ACCESS_H_
