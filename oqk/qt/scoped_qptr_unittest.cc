// Copyright Orvo Studio authors.
#include "oqk/qt/scoped_qptr.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QWindow>

#include "oqk/qt/test/scoped_log_capture.h"
#include "oqk/qt/weak_qptr.h"

namespace oqk {
namespace {

void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sets its own parent, as classes that take a parent argument do.
class SelfParenting : public QObject {
 public:
  explicit SelfParenting(QObject* parent) : QObject(parent) {}
};

TEST(ScopedQPtrTest, ReleasedObjectLivesUntilTheEventLoopTurnButReadsInvalidAtOnce) {
  scoped_qptr<QObject> owner = make_qptr<QObject>();
  QPointer<QObject> guard = owner.get();
  weak_qptr<QObject> weak = owner.get();

  owner.reset();

  EXPECT_FALSE(guard.isNull()) << "deleted before the event loop ran";
  EXPECT_FALSE(weak.is_valid());
  EXPECT_EQ(weak.get(), nullptr);
  RunDeferredDeletes();
  EXPECT_TRUE(guard.isNull());
}

TEST(ScopedQPtrTest, WindowIsDetachedFromItsParentWindowBeforeDeletion) {
  QWindow parent_window;
  scoped_qptr<QWindow> window = wrap_qptr(new QWindow());
  window->setParent(&parent_window);
  QPointer<QWindow> guard = window.get();

  window.reset();

  ASSERT_FALSE(guard.isNull());
  EXPECT_EQ(guard->parent(), nullptr);
  EXPECT_FALSE(parent_window.children().contains(guard.data()));
  RunDeferredDeletes();
  EXPECT_TRUE(guard.isNull());
}

TEST(ScopedQPtrTest, WrappingNullIsAcceptedWithAWarning) {
  test::ScopedLogCapture log;

  scoped_qptr<QObject> owner = wrap_qptr<QObject>(nullptr);

  EXPECT_EQ(owner.get(), nullptr);
  EXPECT_TRUE(log.Contains(logging::LOGGING_WARNING,
                           "Warning, attempting to create a null scoped ptr, this is likely a "
                           "mistake."));
}

TEST(ScopedQPtrDeathTest, WrappingAParentedObjectStopsTheProcess) {
  QObject parent;
  QObject* child = new QObject(&parent);
  EXPECT_DEATH(wrap_qptr(child),
               "Check failed: !o->QObject::parent\\(\\). Do not use a scoped_qptr with a QObject "
               "that is already managed \\(owned\\) by a parent. \n  Error occurred at  "
               ".*scoped_qptr_unittest.cc:[0-9]+ when creating object of type QObject with parent "
               "of type QObject");
}

TEST(ScopedQPtrDeathTest, MakingAnObjectThatParentsItselfStopsTheProcess) {
  QObject parent;
  EXPECT_DEATH(make_qptr<SelfParenting>(&parent), "already managed \\(owned\\) by a parent");
}

}  // namespace
}  // namespace oqk
