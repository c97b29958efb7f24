// Copyright Orvo Studio authors.
#pragma once

// Watches the main window for focus and user input, so other parts can ask
// whether the window has focus and how long the user has been idle.
//
// Focus and the time of the last input event; it reports idleness to no
// consumer yet.
//
// Threading: main thread only.
// Ownership: a QObject child of the window it watches; nobody else keeps a
// pointer to it.

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>

class QWindow;

namespace Orvo {

class MainWindowMonitor : public QObject
{
    Q_OBJECT

public:
    // Becomes a child and event filter of `window`.
    explicit MainWindowMonitor(QWindow* window);
    ~MainWindowMonitor() override;

    bool hasFocus() const { return m_hasFocus; }
    // Milliseconds since the last key, mouse, wheel or touch event.
    qint64 idleTimeMs() const { return m_sinceInput.elapsed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_hasFocus = false;
    QElapsedTimer m_sinceInput;
};

} // namespace Orvo
