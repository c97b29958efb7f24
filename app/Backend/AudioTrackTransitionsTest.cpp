// Copyright Orvo Studio authors.
#include <QtCore/QAnimationDriver>
#include <QtCore/QEasingCurve>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

namespace Orvo {
namespace {

// Stands in for an audio track: the two gains the fades animate.
class FakeTrack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double animatedUserGain MEMBER m_userGain)
    Q_PROPERTY(double animatedActualGain MEMBER m_actualGain)

public:
    double userGain() const { return m_userGain; }
    double actualGain() const { return m_actualGain; }

private:
    double m_userGain = 0;
    double m_actualGain = 0;
};

// Animation time that moves only when the test says so.
class MockAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_elapsed; }
    // Time counts from each start of the animation timers, as a real clock
    // seen from their first tick would.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }
    void step(qint64 ms)
    {
        m_elapsed += ms;
        advance();
        QCoreApplication::processEvents();
    }

private:
    qint64 m_elapsed = 0;
};

class AudioTrackTransitionsTest : public testing::Test
{
protected:
    AudioTrackTransitionsTest()
    {
        m_driver.install();
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine);
        component.setData("import Orvo.Backend\nAudioTrackTransitions {}\n", QUrl());
        m_transitions.reset(component.createWithInitialProperties(
            { { QStringLiteral("audioTrack"), QVariant::fromValue<QObject*>(&m_track) } }));
        EXPECT_TRUE(m_transitions) << component.errorString().toStdString();
    }
    ~AudioTrackTransitionsTest() override { m_driver.uninstall(); }

    QObject* Animation(const char* name) const
    {
        return m_transitions ? m_transitions->property(name).value<QObject*>() : nullptr;
    }
    // Starts a fade as the track does: easing, from, to, duration and the
    // value it ends on.
    void StartFade(QObject* animation, QEasingCurve::Type easing, double from, double to,
        int durationMs, double finishedValue)
    {
        animation->setProperty("easing", QEasingCurve(easing));
        animation->setProperty("from", from);
        animation->setProperty("to", to);
        animation->setProperty("duration", durationMs);
        animation->setProperty("finishedValue", finishedValue);
        QMetaObject::invokeMethod(animation, "start");
        // The animation timers start on the next turn of the event loop and
        // take the driver's time at their first tick as the fade's start.
        QCoreApplication::processEvents();
        m_driver.step(0);
    }

    int m_argc = 1;
    char m_arg0[8] = "tests";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    MockAnimationDriver m_driver;
    QQmlEngine m_engine;
    FakeTrack m_track;
    std::unique_ptr<QObject> m_transitions;
};

TEST_F(AudioTrackTransitionsTest, AFadeFollowsItsCurveAndEndsOnItsFinishedValue)
{
    struct Case
    {
        const char* animation;
        double (FakeTrack::*gain)() const;
        QEasingCurve::Type easing;
    };
    const Case cases[] = {
        { "transitionAnimationActualGain", &FakeTrack::actualGain, QEasingCurve::InOutQuad },
        { "transitionAnimationUserGain", &FakeTrack::userGain, QEasingCurve::OutCubic },
    };
    for (const Case& testCase : cases) {
        QObject* animation = Animation(testCase.animation);
        ASSERT_TRUE(animation) << testCase.animation;
        StartFade(animation, testCase.easing, 0.2, 1.0, 1000, 0.75);
        const QEasingCurve curve(testCase.easing);
        for (int ms = 250; ms < 1000; ms += 250) {
            m_driver.step(250);
            EXPECT_NEAR((m_track.*testCase.gain)(), 0.2 + 0.8 * curve.valueForProgress(ms / 1000.0),
                1e-6)
                << testCase.animation << " at " << ms << " ms";
        }
        m_driver.step(250);
        m_driver.step(16);
        EXPECT_FALSE(animation->property("running").toBool());
        EXPECT_DOUBLE_EQ((m_track.*testCase.gain)(), 0.75) << testCase.animation;
    }
}

TEST_F(AudioTrackTransitionsTest, EachAnimationCarriesAFinishedValue)
{
    for (const char* name : { "transitionAnimationUserGain", "transitionAnimationActualGain" }) {
        QObject* animation = Animation(name);
        ASSERT_TRUE(animation) << name;
        bool isNumber = false;
        animation->property("finishedValue").toDouble(&isNumber);
        EXPECT_TRUE(isNumber) << name;
    }
}

} // namespace
} // namespace Orvo

#include "AudioTrackTransitionsTest.moc"
