// Copyright Orvo Studio authors.
#include "oqk/qt/qt_log_handler.h"

#include <gtest/gtest.h>
#include <QtCore/QLoggingCategory>
#include <QtCore/QtGlobal>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <memory>

#include "oqk/qt/test/scoped_log_capture.h"

Q_LOGGING_CATEGORY(lcOqkTest, "orvo.test")

namespace oqk {
namespace {

class QtLogHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = qInstallMessageHandler(nullptr);
    InitQtLogHandler();
  }
  void TearDown() override { qInstallMessageHandler(previous_); }

 private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(QtLogHandlerTest, MessagesReachTheLogAtTheMappedLevels) {
  test::ScopedLogCapture log;
  logging::SetMinLogLevel(-1);  // As --v=1.

  qCDebug(lcOqkTest) << "a debug line";
  qCInfo(lcOqkTest) << "an info line";
  qCWarning(lcOqkTest) << "a warning line";
  qCCritical(lcOqkTest) << "a critical line";

  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].severity, -1);
  EXPECT_EQ(entries[0].message, "orvo.test: a debug line");
  EXPECT_EQ(entries[1].severity, logging::LOGGING_INFO);
  EXPECT_EQ(entries[1].message, "orvo.test: an info line");
  EXPECT_EQ(entries[2].severity, logging::LOGGING_WARNING);
  EXPECT_EQ(entries[3].severity, logging::LOGGING_ERROR);
  EXPECT_EQ(entries[3].message, "orvo.test: a critical line");
  // Qt reports the origin of the message, not of the handler.
  EXPECT_NE(entries[2].file.find("qt_log_handler_unittest.cc"), std::string::npos);
  EXPECT_GT(entries[2].line, 0);
}

TEST_F(QtLogHandlerTest, DebugMessagesNeedVerboseLevelOne) {
  test::ScopedLogCapture log;
  logging::SetMinLogLevel(logging::LOGGING_INFO);

  qCDebug(lcOqkTest) << "hidden";
  qCInfo(lcOqkTest) << "shown";

  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "orvo.test: shown");
}

TEST_F(QtLogHandlerTest, LevelsBelowTheMinimumAreDropped) {
  test::ScopedLogCapture log;
  logging::SetMinLogLevel(logging::LOGGING_ERROR);

  qCInfo(lcOqkTest) << "info";
  qCWarning(lcOqkTest) << "warning";
  qCCritical(lcOqkTest) << "critical";

  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "orvo.test: critical");
}

TEST_F(QtLogHandlerTest, QmlWarningsReachTheLogWithoutTheQueriesOfTheirUrls) {
  test::ScopedLogCapture log;
  logging::SetMinLogLevel(logging::LOGGING_INFO);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(
      "import QtQml\n"
      "QtObject { Component.onCompleted: console.warn("
      "'Cannot load https://cdn.example.com/overlay.png?token=s3cret&w=1 for rtmp://live.example.com/app/k3y') }",
      QUrl("qrc:/test/Warning.qml"));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();

  std::unique_ptr<QObject> object(component.create());

  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].severity, logging::LOGGING_WARNING);
  EXPECT_EQ(entries[0].message,
            "qml: Cannot load https://cdn.example.com/overlay.png for "
            "rtmp://live.example.com/app/[FILTERED]");
}

TEST(QtLogHandlerDeathTest, FatalMessagesStopTheProcessAfterTheLine) {
  InitQtLogHandler();
  EXPECT_DEATH(qFatal("the end"), "the end");
}

}  // namespace
}  // namespace oqk
