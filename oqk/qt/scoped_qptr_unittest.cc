// Copyright Orvo Studio authors.
#include "oqk/qt/scoped_qptr.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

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

TEST(ScopedQPtrDeathTest, WrappingAnObjectTheQmlEngineOwnsStopsTheProcess) {
  QObject* collected = new QObject;
  QJSEngine::setObjectOwnership(collected, QJSEngine::JavaScriptOwnership);
  EXPECT_DEATH(wrap_qptr(collected),
               "Do not use a scoped_qptr with a QObject that the QML engine owns. \n"
               "  Error occurred at  .*scoped_qptr_unittest.cc:[0-9]+ when creating object of "
               "type QObject");
  QJSEngine::setObjectOwnership(collected, QJSEngine::CppOwnership);
  delete collected;
}

TEST(ScopedQPtrTest, ObjectsAComponentMakesForCppAreAccepted) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQml\nQtObject {}", QUrl("qrc:/test/Plain.qml"));
  scoped_qptr<QObject> object = wrap_qptr(component.create());
  EXPECT_NE(object.get(), nullptr);
  EXPECT_EQ(QJSEngine::objectOwnership(object.get()), QJSEngine::CppOwnership);
}

TEST(ScopedQPtrDeathTest, MakingAnObjectThatParentsItselfStopsTheProcess) {
  QObject parent;
  EXPECT_DEATH(make_qptr<SelfParenting>(&parent), "already managed \\(owned\\) by a parent");
}

}  // namespace
}  // namespace oqk
