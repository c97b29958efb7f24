// Copyright Orvo Studio authors.
#include "TestInput.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "base/check.h"

namespace Orvo {

namespace {

// The window of `target` and the point (x, y) of `target` in it.
QWindow* WindowAndPoint(QObject* target, qreal x, qreal y, QPointF* point)
{
    CHECK(target) << "no target for the input";
    if (auto* item = qobject_cast<QQuickItem*>(target)) {
        CHECK(item->window()) << "the target item is in no window";
        *point = item->mapToScene(QPointF(x, y));
        return item->window();
    }
    auto* window = qobject_cast<QWindow*>(target);
    CHECK(window) << "the input target is neither an item nor a window";
    *point = QPointF(x, y);
    return window;
}

// Shortcut matching, key delivery to the window's focus object: the path a
// key from the window system takes, to any window.
void SendKey(QWindow* window, QEvent::Type type, int key, int modifiers)
{
    CHECK(window) << "no window for the key";
    const auto qtKey = static_cast<Qt::Key>(key);
    const auto qtModifiers = Qt::KeyboardModifiers(modifiers);
    if (type == QEvent::KeyPress)
        QTest::keyPress(window, qtKey, qtModifiers);
    else
        QTest::keyRelease(window, qtKey, qtModifiers);
}

} // namespace

TestInput::TestInput(QObject* parent)
    : QObject(parent)
{
}

TestInput::~TestInput() = default;

void TestInput::mouseMove(QObject* target, qreal x, qreal y, int modifiers)
{
    QPointF point;
    QWindow* window = WindowAndPoint(target, x, y, &point);
    // Through the window system interface, as QTest's own moves go, so that
    // hover tracking sees the move.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(window,
        point, window->mapToGlobal(point), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
        Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
}

void TestInput::keyClick(QWindow* window, int key, int modifiers)
{
    keyPress(window, key, modifiers);
    keyRelease(window, key, modifiers);
}

void TestInput::keyPress(QWindow* window, int key, int modifiers)
{
    SendKey(window, QEvent::KeyPress, key, modifiers);
}

void TestInput::keyRelease(QWindow* window, int key, int modifiers)
{
    SendKey(window, QEvent::KeyRelease, key, modifiers);
}

bool TestInput::drop(QObject* target, qreal x, qreal y, const QVariantMap& formats,
    const QVariantList& urls, int action)
{
    QPointF point;
    QWindow* window = WindowAndPoint(target, x, y, &point);
    QMimeData data;
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        data.setData(it.key(), it.value().toString().toUtf8());
    if (!urls.isEmpty()) {
        QList<QUrl> list;
        for (const QVariant& url : urls)
            list.append(url.toUrl());
        data.setUrls(list);
    }
    const auto actions = Qt::DropActions(action);
    const auto proposed = Qt::DropAction(action);
    QDragEnterEvent enter(point.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QGuiApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent dropEvent(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    dropEvent.setDropAction(proposed);
    QGuiApplication::sendEvent(window, &dropEvent);
    return dropEvent.isAccepted();
}

void TestInput::Register()
{
    qmlRegisterSingletonType<TestInput>("OrvoTestSupport", 1, 0, "TestInput",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestInput(); });
}

} // namespace Orvo
