// Copyright Orvo Studio authors.
#include "oqk/qt/qml_utils.h"

#include <gtest/gtest.h>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "oqk/qt/test/scoped_log_capture.h"

namespace oqk {
namespace {

class Failing : public QObject {
  Q_OBJECT

 public:
  explicit Failing(QQmlEngine* engine) : engine_(engine) {}
  Q_INVOKABLE void fail() { ThrowQmlErrorWithMessage(QStringLiteral("Expected a scene"), engine_); }

 private:
  QQmlEngine* const engine_;
};

class CountingItem : public QQuickItem {
 public:
  int polished = 0;

 protected:
  void updatePolish() override { ++polished; }
};

TEST(QmlUtilsTest, ErrorIsThrownIntoTheCallingScript) {
  QQmlEngine engine;
  Failing failing(&engine);
  engine.globalObject().setProperty("failing", engine.newQObject(&failing));

  const QJSValue result = engine.evaluate(
      "(function() { try { failing.fail(); return 'no error'; } "
      "catch (e) { return e.message; } })()");

  EXPECT_EQ(result.toString(), QStringLiteral("Expected a scene"));
}

TEST(QmlUtilsTest, ErrorWithoutAnEngineIsLogged) {
  test::ScopedLogCapture log;
  Failing failing(nullptr);

  failing.fail();

  EXPECT_TRUE(log.Contains(logging::LOGGING_WARNING,
                           "A QML error was thrown, but no QmlEngine was present on the "
                           "object.Expected a scene"));
}

TEST(QmlUtilsTest, EnsureQmlEngineOwnedKeepsTheCollectorAway) {
  QObject object;
  QJSEngine::setObjectOwnership(&object, QJSEngine::JavaScriptOwnership);

  ensureQmlEngineOwned(&object);
  ensureQmlEngineOwned(nullptr);

  EXPECT_EQ(QJSEngine::objectOwnership(&object), QJSEngine::CppOwnership);
}

TEST(QmlUtilsTest, CleanupRunsThePendingPolishOfWindows) {
  QQuickWindow window;
  CountingItem item;
  item.setParentItem(window.contentItem());
  item.polish();
  ASSERT_EQ(item.polished, 0);

  cleanup_listview_delegates();

  EXPECT_EQ(item.polished, 1);
}

}  // namespace
}  // namespace oqk

#include "qml_utils_unittest.moc"
