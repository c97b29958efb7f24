// Copyright Orvo Studio authors.
#pragma once

// The QML singleton `TestInput` of module OrvoTestSupport: input that Qt
// Quick Test's own functions cannot send. Pointer moves that carry keyboard
// modifiers, keys typed into any window (a dialog in a window of its own,
// not only the test's), and drops of data or files onto an item, delivered
// through the window as the platform delivers them.
//
// Coordinates are in the target item's own space (or the window's when the
// target is a window).
// Threading: main thread only.
// Ownership: one instance per engine, owned by that engine.

#include <QtCore/QObject>
#include <QtCore/QVariant>

class QQuickItem;
class QWindow;

namespace Orvo {

class TestInput : public QObject
{
    Q_OBJECT

public:
    explicit TestInput(QObject* parent = nullptr);
    ~TestInput() override;

    // Moves the pointer to (x, y) of `target` (an item or a window) with
    // `modifiers` (Qt.KeyboardModifier flags) held.
    Q_INVOKABLE void mouseMove(QObject* target, qreal x, qreal y, int modifiers = 0);

    // Presses and releases `key` with `modifiers` in `window`, which receives
    // the keys through its focus object whether or not it is the test's own.
    Q_INVOKABLE void keyClick(QWindow* window, int key, int modifiers = 0);
    Q_INVOKABLE void keyPress(QWindow* window, int key, int modifiers = 0);
    Q_INVOKABLE void keyRelease(QWindow* window, int key, int modifiers = 0);

    // Drags data over (x, y) of `target` and drops it there: `formats` maps
    // MIME types to their text, `urls` lists file or web addresses. Answers
    // whether the drop was accepted; a drop refused on entering is not made.
    Q_INVOKABLE bool drop(QObject* target, qreal x, qreal y, const QVariantMap& formats,
        const QVariantList& urls = {}, int action = 1 /* Qt::CopyAction */);

    // Registers the singleton under "OrvoTestSupport" 1.0.
    static void Register();
};

} // namespace Orvo
