// Copyright Orvo Studio authors.
#include "sg2/sg2_adaptation.h"

#include <memory>

#include <QtQuick/private/qsgcontext_p.h>
#include <gtest/gtest.h>
#include <QtCore/QVariantAnimation>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include "base/test/expect_in_child.h"
#include "sg2/animation_driver.h"

namespace sg2 {
namespace {

template <typename Application>
std::unique_ptr<Application> MakeApplication() {
  static int argc = 1;
  static char name[] = "sg2_unittests";
  static char* argv[] = {name, nullptr};
  return std::make_unique<Application>(argc, argv);
}

TEST(SG2AdaptationTest, AnswersOnlyToSg2AndSupportsShaderEffects) {
  SG2Adaptation adaptation;
  EXPECT_EQ(adaptation.keys(), QStringList{QStringLiteral("sg2")});
  for (const char* key : {"sg2", "software", ""})
    EXPECT_EQ(adaptation.flags(QString::fromLatin1(key)),
              QSGContextFactoryInterface::SupportsShaderEffectNode);
}

TEST(SG2AdaptationTest, GivesRenderControlsAContext) {
  EXPECT_IN_CHILD({
    std::unique_ptr<QGuiApplication> application = MakeApplication<QGuiApplication>();
    SG2Adaptation adaptation;
    std::unique_ptr<QSGContext> context(adaptation.create(QStringLiteral("sg2")));
    CHILD_EXPECT(context != nullptr);
  });
}

TEST(AnimationDriverTest, ElapsedIsZeroUnlessAnimationsRun) {
  EXPECT_IN_CHILD({
    std::unique_ptr<QCoreApplication> application = MakeApplication<QCoreApplication>();
    AnimationDriver driver;
    CHILD_EXPECT(driver.elapsed() == 0);
    driver.install();
    QVariantAnimation animation;
    animation.setStartValue(0);
    animation.setEndValue(1);
    animation.setDuration(1000);
    animation.start();
    // Qt starts the driver from a timer of its own.
    CHILD_EXPECT(QTest::qWaitFor([&] { return driver.isRunning(); }));
    CHILD_EXPECT(driver.elapsed() >= 0);
    animation.stop();
    CHILD_EXPECT(QTest::qWaitFor([&] { return !driver.isRunning(); }));
    CHILD_EXPECT(driver.elapsed() == 0);
  });
}

}  // namespace
}  // namespace sg2
