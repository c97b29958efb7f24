// Copyright Orvo Studio authors.
#include "oqk/qt/weak_qptr.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace oqk {
namespace {

void RunDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WeakQPtrTest, ScheduledDeletionMakesItInvalidWhileTheObjectStillExists) {
  auto* object = new QObject();
  QPointer<QObject> guard = object;
  weak_qptr<QObject> weak = object;
  ASSERT_TRUE(weak.is_valid());

  object->deleteLater();

  EXPECT_FALSE(guard.isNull());
  EXPECT_FALSE(weak.is_valid());
  EXPECT_FALSE(static_cast<bool>(weak));
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(internal::IsValid(object));
  RunDeferredDeletes();
  EXPECT_TRUE(guard.isNull());
}

TEST(WeakQPtrTest, DestroyedObjectReadsInvalid) {
  auto object = std::make_unique<QObject>();
  weak_qptr<QObject> weak = object.get();

  object.reset();

  EXPECT_FALSE(weak.is_valid());
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_TRUE(weak == nullptr);
}

TEST(WeakQPtrTest, ObjectIsInvalidDuringItsOwnDestruction) {
  auto parent = std::make_unique<QObject>();
  auto* child = new QObject(parent.get());
  bool valid_while_destroyed = true;
  QObject::connect(child, &QObject::destroyed, [&](QObject* gone) {
    valid_while_destroyed = weak_qptr<QObject>(gone).is_valid();
  });

  parent.reset();

  EXPECT_FALSE(valid_while_destroyed);
}

TEST(WeakQPtrTest, ComparesByTheObjectPointedTo) {
  QObject a;
  QObject b;
  weak_qptr<QObject> to_a = &a;
  weak_qptr<const QObject> also_to_a = &a;

  EXPECT_TRUE(to_a == also_to_a);
  EXPECT_TRUE(to_a == &a);
  EXPECT_FALSE(to_a == &b);
  EXPECT_FALSE(to_a == weak_qptr<QObject>(&b));
}

TEST(WeakQPtrTest, MovingLeavesTheSourceEmpty) {
  QObject object;
  weak_qptr<QObject> source = &object;

  weak_qptr<QObject> target = std::move(source);

  EXPECT_EQ(target.get(), &object);
  EXPECT_EQ(source.raw(), nullptr);  // NOLINT(bugprone-use-after-move): checked on purpose.
}

TEST(WeakQPtrDeathTest, DereferencingAnInvalidPointerStopsTheProcess) {
  auto* object = new QObject();
  weak_qptr<QObject> weak = object;
  object->deleteLater();

  EXPECT_DEATH(weak->objectName(), "Check failed: is_valid\\(\\)");
}

}  // namespace
}  // namespace oqk
