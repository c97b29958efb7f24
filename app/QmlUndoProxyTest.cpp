// Copyright Orvo Studio authors.
#include "QmlUndoProxy.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtCore/private/qmetaobjectbuilder_p.h>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectID.h"
#include "Core/ObjectIDFactory.h"
#include "Core/UndoSystem.h"
#include "Session.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "oqk/qt/test/scoped_log_capture.h"
#include "streamcore/crashpad.h"

namespace Orvo {

// A model object as the editors see one: identified, with properties of the
// kinds the proxy compares in its own ways, a clamping setter, a signal that
// notifies nothing and a method.
class UndoTarget : public QObject, public IdentifiedObject, public ObjectIDFactory<UndoTarget>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(float gain MEMBER m_gain NOTIFY gainChanged)
    Q_PROPERTY(int percent READ percent WRITE setPercent NOTIFY percentChanged)
    Q_PROPERTY(QPointF position MEMBER m_position NOTIFY positionChanged)
    Q_PROPERTY(QRectF crop MEMBER m_crop NOTIFY cropChanged)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY labelChanged)
    Q_PROPERTY(double scaleX MEMBER m_scaleX NOTIFY scaleXChanged)
    Q_PROPERTY(double scaleY MEMBER m_scaleY NOTIFY scaleYChanged)
    Q_PROPERTY(double width MEMBER m_width NOTIFY widthChanged)
    Q_PROPERTY(double height MEMBER m_height NOTIFY heightChanged)
    Q_PROPERTY(bool discarded READ discarded WRITE setDiscarded)

public:
    UndoTarget()
        : ObjectIDFactory<UndoTarget>(this)
    {
    }

    base::UnguessableToken id() const override { return GetID(); }
    void detachIdsForDestroySoon(bool) override { DetachID(); }

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity)
    {
        if (opacity == m_opacity)
            return;
        m_opacity = opacity;
        Q_EMIT opacityChanged(m_opacity);
    }
    int percent() const { return m_percent; }
    // Clamps, as model setters do.
    void setPercent(int percent)
    {
        percent = std::clamp(percent, 0, 100);
        if (percent == m_percent)
            return;
        m_percent = percent;
        Q_EMIT percentChanged();
    }
    bool discarded() const { return false; }
    // As a layer whose removal from its scene deletes it.
    void setDiscarded(bool discarded)
    {
        if (discarded)
            delete this;
    }

    Q_INVOKABLE int addToPercent(int delta)
    {
        setPercent(m_percent + delta);
        return m_percent;
    }

signals:
    void opacityChanged(double opacity);
    void gainChanged();
    void percentChanged();
    void positionChanged();
    void cropChanged();
    void labelChanged();
    void scaleXChanged();
    void scaleYChanged();
    void widthChanged();
    void heightChanged();
    void poked();

private:
    double m_opacity = 1.0;
    float m_gain = 1.0f;
    int m_percent = 50;
    QPointF m_position;
    QRectF m_crop;
    QString m_label;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_width = 100.0;
    double m_height = 100.0;
};

// An identified object with a property that can be written but not read.
// moc makes no such property, so the meta-object is built here.
class WriteOnlyTarget : public QObject,
                        public IdentifiedObject,
                        public ObjectIDFactory<WriteOnlyTarget>
{
public:
    WriteOnlyTarget()
        : ObjectIDFactory<WriteOnlyTarget>(this)
    {
    }

    base::UnguessableToken id() const override { return GetID(); }
    void detachIdsForDestroySoon(bool) override { DetachID(); }
    int secret() const { return m_secret; }

    const QMetaObject* metaObject() const override
    {
        // Built once and kept for the process, as moc's are.
        static const QMetaObject* const metaObject = [] {
            QMetaObjectBuilder builder;
            builder.setClassName("WriteOnlyTarget");
            builder.setSuperClass(&QObject::staticMetaObject);
            QMetaPropertyBuilder secret = builder.addProperty("secret", "int");
            secret.setReadable(false);
            secret.setWritable(true);
            return builder.toMetaObject();
        }();
        return metaObject;
    }
    void* qt_metacast(const char* name) override
    {
        if (qstrcmp(name, OrvoIdentifiedObject_iid) == 0)
            return static_cast<IdentifiedObject*>(this);
        return QObject::qt_metacast(name);
    }
    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0)
            return id;
        switch (call) {
        case QMetaObject::WriteProperty:
            if (id == 0)
                m_secret = *static_cast<int*>(args[0]);
            return id - 1;
        case QMetaObject::ReadProperty:
        case QMetaObject::ResetProperty:
        case QMetaObject::RegisterPropertyMetaType:
        case QMetaObject::BindableProperty:
            return id - 1;
        default:
            return id;
        }
    }

private:
    int m_secret = 0;
};

// Has properties but no identifier.
class AnonymousTarget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double opacity MEMBER m_opacity NOTIFY opacityChanged)

signals:
    void opacityChanged();

private:
    double m_opacity = 1.0;
};

namespace {

class QmlUndoProxyTest : public testing::Test
{
protected:
    QmlUndoProxyTest() { Session::Create(); }
    ~QmlUndoProxyTest() override
    {
        if (Session::HasInstance())
            Session::Destroy();
    }

    UndoSystem& undo() { return *Session::Get().undoSystem(); }
    void advance(base::TimeDelta delta) { m_taskEnvironment.AdvanceClock(delta); }

    // How many steps the history holds, leaving it as it was.
    int undoDepth()
    {
        int depth = 0;
        while (undo().canUndo()) {
            undo().undo();
            ++depth;
        }
        for (int i = 0; i < depth; ++i)
            undo().redo();
        return depth;
    }

    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
};

TEST_F(QmlUndoProxyTest, WrappingANullObjectLogsAndAnswersNull)
{
    oqk::test::ScopedLogCapture log;
    EXPECT_EQ(QmlUndoProxy::WrapObject(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(logging::LOGGING_ERROR, "Cannot wrap a null object"));
}

TEST_F(QmlUndoProxyTest, OneProxyPerObjectPresentingItsMetaObject)
{
    UndoTarget target;
    UndoTarget other;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    ASSERT_NE(proxy, nullptr);

    EXPECT_EQ(QmlUndoProxy::WrapObject(&target), proxy);
    EXPECT_NE(QmlUndoProxy::WrapObject(&other), proxy);
    EXPECT_EQ(proxy->metaObject(), target.metaObject());
    EXPECT_EQ(proxy->parent(), nullptr);
    EXPECT_EQ(QJSEngine::objectOwnership(proxy), QJSEngine::CppOwnership);
}

TEST_F(QmlUndoProxyTest, ReadsAndWritesReachTheObject)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);

    target.setOpacity(0.25);
    EXPECT_EQ(proxy->property("opacity").toDouble(), 0.25);
    EXPECT_TRUE(proxy->setProperty("label", QStringLiteral("Camera")));
    EXPECT_EQ(proxy->property("label").toString(), "Camera");
    EXPECT_EQ(target.property("label").toString(), "Camera");
    // The setter's clamping stays the object's.
    EXPECT_TRUE(proxy->setProperty("percent", 250));
    EXPECT_EQ(target.percent(), 100);
}

TEST_F(QmlUndoProxyTest, TheProxyEndsWithItsObjectAndANewObjectAtTheSameAddressGetsANewOne)
{
    alignas(UndoTarget) unsigned char storage[sizeof(UndoTarget)];
    auto* first = new (storage) UndoTarget;
    QPointer<QObject> firstProxy = QmlUndoProxy::WrapObject(first);
    ASSERT_TRUE(firstProxy);

    {
        oqk::test::ScopedLogCapture log;
        first->~UndoTarget();
        EXPECT_FALSE(firstProxy);
        EXPECT_TRUE(log.Contains(logging::LOGGING_INFO, "Destroying proxy for "));
    }

    auto* second = new (storage) UndoTarget;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    QPointer<QObject> secondProxy = QmlUndoProxy::WrapObject(second);
    ASSERT_TRUE(secondProxy);
    second->setOpacity(0.75);
    EXPECT_EQ(secondProxy->property("opacity").toDouble(), 0.75);
    EXPECT_TRUE(secondProxy->setProperty("opacity", 0.5));
    EXPECT_EQ(second->opacity(), 0.5);
    EXPECT_EQ(undo().nextUndoText(), "Changed opacity");
    second->~UndoTarget();
    EXPECT_FALSE(secondProxy);
}

struct WriteCase
{
    const char* name;
    const char* property;
    QVariant initial;
    QVariant written;
    bool taken; // Whether the object holds the written value afterwards.
    bool recorded;
};

TEST_F(QmlUndoProxyTest, OnlyWritesThatChangeTheValueAreRecordedAndUndoRestoresIt)
{
    const WriteCase cases[] = {
        { "a new double", "opacity", 1.0, 0.5, true, true },
        { "the same double", "opacity", 0.5, 0.5, true, false },
        { "0.1 + 0.2 over 0.3", "opacity", 0.3, 0.1 + 0.2, true, false },
        { "a double off by a millionth", "opacity", 0.3, 0.300001, true, true },
        { "a float within 1e-5", "gain", 1.0f, 1.000001f, true, false },
        { "a float off by 1e-3", "gain", 1.0f, 1.001f, true, true },
        { "a new int", "percent", 50, 60, true, true },
        { "an int the setter clamps", "percent", 50, 150, false, true },
        { "an int the setter clamps to the old value", "percent", 100, 150, false, false },
        { "a point near zero", "position", QPointF(0, 5), QPointF(1e-13, 5), true, false },
        { "a point off zero", "position", QPointF(0, 5), QPointF(1e-9, 5), true, true },
        { "a rectangle of the same corners", "crop", QRectF(10, 10, 20, 20),
            QRectF(10, 10, 20 + 1e-12, 20), true, false },
        { "a moved rectangle", "crop", QRectF(10, 10, 20, 20), QRectF(11, 10, 20, 20), true, true },
        { "a new string", "label", QString("a"), QString("b"), true, true },
        { "the same string", "label", QString("a"), QString("a"), true, false },
        { "width", "width", 100.0, 200.0, true, false },
        { "height", "height", 100.0, 50.0, true, false },
    };
    for (const WriteCase& c : cases) {
        UndoTarget target;
        ASSERT_TRUE(target.setProperty(c.property, c.initial)) << c.name;
        const QVariant initial = target.property(c.property);
        QObject* proxy = QmlUndoProxy::WrapObject(&target);
        undo().clear();

        ASSERT_TRUE(proxy->setProperty(c.property, c.written)) << c.name;
        const QVariant written = target.property(c.property);

        EXPECT_EQ(written == c.written, c.taken) << c.name;
        EXPECT_EQ(undo().canUndo(), c.recorded) << c.name;
        if (!c.recorded)
            continue;
        EXPECT_EQ(undo().nextUndoText(), QStringLiteral("Changed %1").arg(c.property)) << c.name;
        undo().undo();
        EXPECT_EQ(target.property(c.property), initial) << c.name;
        undo().redo();
        EXPECT_EQ(target.property(c.property), written) << c.name;
    }
}

TEST_F(QmlUndoProxyTest, WritesOfAPropertyThatCannotBeReadAreNotRecorded)
{
    WriteOnlyTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);

    EXPECT_TRUE(proxy->setProperty("secret", 7));

    EXPECT_EQ(target.secret(), 7);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(QmlUndoProxyTest, AWriteThatDestroysTheObjectEndsTheProxyAndRecordsNothing)
{
    auto* target = new UndoTarget;
    QPointer<QObject> proxy = QmlUndoProxy::WrapObject(target);

    EXPECT_TRUE(proxy->setProperty("discarded", true));

    EXPECT_FALSE(proxy);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(QmlUndoProxyTest, WritesLessThanHalfASecondApartMergeIntoOneStep)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);

    for (double value : { 0.5, 0.4, 0.3 }) {
        proxy->setProperty("opacity", value);
        advance(base::Milliseconds(100));
    }
    EXPECT_EQ(undoDepth(), 1);
    EXPECT_EQ(undo().nextUndoText(), "Changed opacity");

    advance(base::Milliseconds(500));
    proxy->setProperty("opacity", 0.2);
    EXPECT_EQ(undoDepth(), 2);

    undo().undo();
    EXPECT_EQ(target.opacity(), 0.3);
    undo().undo();
    EXPECT_EQ(target.opacity(), 1.0);
    EXPECT_FALSE(undo().canUndo());
    undo().redo();
    EXPECT_EQ(target.opacity(), 0.3);
}

TEST_F(QmlUndoProxyTest, TheMergeWindowSlidesWithTheLatestWriteAndEndsAtHalfASecond)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);

    // A long drag: every gap below the window, the whole far beyond it.
    double value = 0.9;
    for (int i = 0; i < 5; ++i) {
        proxy->setProperty("opacity", value);
        value -= 0.1;
        advance(base::Microseconds(499'999));
    }
    EXPECT_EQ(undoDepth(), 1);

    advance(base::Microseconds(1));
    proxy->setProperty("opacity", 0.1);
    EXPECT_EQ(undoDepth(), 2);
}

TEST_F(QmlUndoProxyTest, OnlyWritesOfTheSamePropertyOfTheSameObjectMerge)
{
    UndoTarget target;
    UndoTarget other;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    QObject* otherProxy = QmlUndoProxy::WrapObject(&other);

    proxy->setProperty("opacity", 0.5);
    proxy->setProperty("label", QStringLiteral("x"));
    otherProxy->setProperty("label", QStringLiteral("y"));
    proxy->setProperty("label", QStringLiteral("z"));

    EXPECT_EQ(undoDepth(), 4);
}

TEST_F(QmlUndoProxyTest, ScaleWritesMergeUnderTheFirstScaleProperty)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);

    proxy->setProperty("scaleX", 2.0);
    advance(base::Milliseconds(100));
    proxy->setProperty("scaleY", 3.0);

    EXPECT_EQ(undoDepth(), 1);
    EXPECT_EQ(undo().nextUndoText(), "Changed scaleX");
    undo().undo();
    EXPECT_EQ(target.property("scaleX").toDouble(), 1.0);
    // Only the first property is known to the merged step.
    EXPECT_EQ(target.property("scaleY").toDouble(), 3.0);
    undo().redo();
    EXPECT_EQ(target.property("scaleX").toDouble(), 3.0);
}

TEST_F(QmlUndoProxyTest, ANewWriteClearsRedoAndNothingIsRecordedWhileSuppressed)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    proxy->setProperty("opacity", 0.5);
    undo().undo();
    ASSERT_TRUE(undo().canRedo());

    advance(base::Seconds(1));
    proxy->setProperty("label", QStringLiteral("x"));
    EXPECT_FALSE(undo().canRedo());
    EXPECT_EQ(undoDepth(), 1);

    {
        auto suppression = undo().SuppressRecording();
        proxy->setProperty("opacity", 0.1);
    }
    EXPECT_EQ(target.opacity(), 0.1);
    EXPECT_EQ(undoDepth(), 1);
}

TEST_F(QmlUndoProxyTest, ChangesOnTheObjectNotifyThroughTheProxyWithoutBeingRecorded)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    QSignalSpy opacitySpy(proxy, SIGNAL(opacityChanged(double)));
    QSignalSpy labelSpy(proxy, SIGNAL(labelChanged()));
    QSignalSpy nameSpy(proxy, SIGNAL(objectNameChanged(QString)));
    QSignalSpy pokeSpy(proxy, SIGNAL(poked()));

    target.setOpacity(0.4);
    target.setProperty("label", QStringLiteral("x"));
    target.setObjectName(QStringLiteral("layer"));
    Q_EMIT target.poked();

    ASSERT_EQ(opacitySpy.count(), 1);
    EXPECT_EQ(opacitySpy.at(0).at(0).toDouble(), 0.4);
    EXPECT_EQ(labelSpy.count(), 1);
    EXPECT_EQ(nameSpy.count(), 1);
    EXPECT_EQ(pokeSpy.count(), 0);
    EXPECT_FALSE(undo().canUndo());

    // Writes through the proxy notify once, from the object.
    proxy->setProperty("opacity", 0.6);
    EXPECT_EQ(opacitySpy.count(), 2);
}

TEST_F(QmlUndoProxyTest, StepsOfADeletedObjectReportCorruptionAndFindARecreatedOne)
{
    struct Report
    {
        std::string message;
        std::string command;
    };
    std::vector<Report> reports;
    streamcore::crashpad::SetErrorReportObserverForTesting(base::BindRepeating(
        [](std::vector<Report>* out, streamcore::Error::Severity, std::string_view message,
            const std::optional<base::Value>& extra) {
            const std::string* command
                = extra && extra->is_dict() ? extra->GetDict().FindString("undoCommand") : nullptr;
            out->push_back({ std::string(message), command ? *command : std::string() });
        },
        &reports));

    auto target = std::make_unique<UndoTarget>();
    const base::UnguessableToken id = target->id();
    QmlUndoProxy::WrapObject(target.get())->setProperty("opacity", 0.5);
    advance(base::Seconds(1));
    QmlUndoProxy::WrapObject(target.get())->setProperty("label", QStringLiteral("x"));
    target.reset();

    const std::string targetText
        = "ObjectIDPtr(id: " + ObjectIDToDebugString(id) + ")property:label";
    {
        oqk::test::ScopedLogCapture log;
        undo().undo();
        EXPECT_TRUE(log.Contains(
            logging::LOGGING_WARNING, "Failed to revert property update:" + targetText));
        undo().redo();
        EXPECT_TRUE(log.Contains(
            logging::LOGGING_WARNING, "Failed to execute property update:" + targetText));
    }
    streamcore::crashpad::SetErrorReportObserverForTesting({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Undo stack corruption detected.");
    EXPECT_EQ(reports[0].command, "PropertyChangedCommand");

    // An object that comes back under the identifier is found again.
    UndoTarget restored;
    restored.RestoreID(id);
    restored.setOpacity(0.5);
    restored.setProperty("label", QStringLiteral("x"));
    undo().undo();
    EXPECT_EQ(restored.property("label").toString(), "");
    undo().undo();
    EXPECT_EQ(restored.opacity(), 1.0);
}

TEST_F(QmlUndoProxyTest, WritingThroughTheProxyOfAnObjectWithoutIdentifierStops)
{
    EXPECT_DEATH(
        {
            AnonymousTarget target;
            QmlUndoProxy::WrapObject(&target)->setProperty("opacity", 0.5);
        },
        "IdentifiedObject");
}

// QML meets the proxy as an object of the wrapped type.
class QmlUndoProxyQmlTest : public QmlUndoProxyTest
{
protected:
    QmlUndoProxyQmlTest()
    {
        qmlRegisterUncreatableType<UndoTarget>(
            "Orvo.Test.UndoProxy", 1, 0, "UndoTarget", QStringLiteral("Made by the test"));
    }

    std::unique_ptr<QObject> create(QObject* proxy)
    {
        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQml
            import Orvo.Test.UndoProxy

            QtObject {
                id: root

                property QtObject proxy
                readonly property real seenOpacity: proxy.opacity
                readonly property string seenLabel: proxy.label
                readonly property UndoTarget typed: proxy as UndoTarget
                property UndoTarget assigned
                property real notifiedOpacity: -1
                property real boundOpacity: 1
                property real level: 2

                function assign() { assigned = proxy; return assigned === proxy }
                function writeOpacity(value) { proxy.opacity = value }
                function writeLabel(value) { proxy.label = value }
                function add(delta) { return proxy.addToPercent(delta) }
                function bindOpacity() { proxy.opacity = Qt.binding(() => root.level / 4) }

                property Connections watcher: Connections {
                    target: root.proxy
                    function onOpacityChanged(opacity) { root.notifiedOpacity = opacity }
                }
                property Binding binding: Binding {
                    target: root.proxy
                    property: "scaleX"
                    value: root.boundOpacity * 2
                }
            }
        )",
            QUrl(QStringLiteral("qrc:/QmlUndoProxyTest.qml")));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        return std::unique_ptr<QObject>(
            component.createWithInitialProperties({ { "proxy", QVariant::fromValue(proxy) } }));
    }

    QQmlEngine m_engine;
};

TEST_F(QmlUndoProxyQmlTest, BindingsFollowTheObjectAndTheCastToItsTypeSucceeds)
{
    UndoTarget target;
    target.setOpacity(0.75);
    target.setProperty("label", QStringLiteral("Camera"));
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    std::unique_ptr<QObject> root = create(proxy);
    ASSERT_TRUE(root);

    EXPECT_EQ(root->property("seenOpacity").toDouble(), 0.75);
    EXPECT_EQ(root->property("seenLabel").toString(), "Camera");
    EXPECT_EQ(root->property("typed").value<QObject*>(), proxy);
    QVariant assigned;
    QMetaObject::invokeMethod(root.get(), "assign", Q_RETURN_ARG(QVariant, assigned));
    EXPECT_TRUE(assigned.toBool());

    target.setOpacity(0.25);
    target.setProperty("label", QStringLiteral("Screen"));
    EXPECT_EQ(root->property("seenOpacity").toDouble(), 0.25);
    EXPECT_EQ(root->property("seenLabel").toString(), "Screen");
    EXPECT_EQ(root->property("notifiedOpacity").toDouble(), 0.25);
}

TEST_F(QmlUndoProxyQmlTest, AssignmentsAndBindingsFromQmlAreRecordedAndMethodsRun)
{
    UndoTarget target;
    QObject* proxy = QmlUndoProxy::WrapObject(&target);
    std::unique_ptr<QObject> root = create(proxy);
    ASSERT_TRUE(root);
    // The binding's first write.
    EXPECT_EQ(target.property("scaleX").toDouble(), 2.0);
    undo().clear();

    QMetaObject::invokeMethod(root.get(), "writeOpacity", Q_ARG(QVariant, 0.5));
    EXPECT_EQ(target.opacity(), 0.5);
    EXPECT_EQ(root->property("seenOpacity").toDouble(), 0.5);
    EXPECT_EQ(undo().nextUndoText(), "Changed opacity");

    advance(base::Seconds(1));
    root->setProperty("boundOpacity", 2.0);
    EXPECT_EQ(target.property("scaleX").toDouble(), 4.0);
    EXPECT_EQ(undo().nextUndoText(), "Changed scaleX");

    // A binding made on the proxy's own property writes through it too.
    advance(base::Seconds(1));
    QMetaObject::invokeMethod(root.get(), "bindOpacity");
    EXPECT_EQ(target.opacity(), 0.5);
    EXPECT_EQ(undo().nextUndoText(), "Changed scaleX");
    advance(base::Seconds(1));
    root->setProperty("level", 1.0);
    EXPECT_EQ(target.opacity(), 0.25);
    EXPECT_EQ(root->property("seenOpacity").toDouble(), 0.25);
    EXPECT_EQ(undo().nextUndoText(), "Changed opacity");

    QVariant percent;
    QMetaObject::invokeMethod(
        root.get(), "add", Q_RETURN_ARG(QVariant, percent), Q_ARG(QVariant, 30));
    EXPECT_EQ(percent.toInt(), 80);
    EXPECT_EQ(target.percent(), 80);

    undo().undo();
    EXPECT_EQ(target.opacity(), 0.5);
    undo().undo();
    EXPECT_EQ(target.property("scaleX").toDouble(), 2.0);
    undo().undo();
    EXPECT_EQ(target.opacity(), 1.0);
    EXPECT_EQ(root->property("seenOpacity").toDouble(), 1.0);
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
} // namespace Orvo

#include "QmlUndoProxyTest.moc"
