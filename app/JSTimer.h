// Copyright Orvo Studio authors.
#pragma once

// A repeating timer for start-up scripts, constructed through the global
// `Timer`. Every start() adds one more callback (none is ever removed) and
// (re)starts the timer; stop() stops it and keeps the callbacks.
//
// Guarantees: intervals below 16 ms are clamped to 16 ms with a warning.
// An error thrown by a callback is thrown again in the script engine; the
// timer keeps running.
//
// Threading: the thread that created it (the main thread); callbacks are
// queued to its event loop.
// Ownership: a timer made by a script belongs to the script engine and dies
// when the engine collects it, which stops its QTimer.

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtQml/QJSValue>

namespace Orvo {

class JSTimer : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE JSTimer();
    ~JSTimer() override;

    // Adds `value` (a function) to the callbacks and (re)starts the timer
    // every `interval` milliseconds.
    Q_INVOKABLE void start(const QJSValue& value, const QJSValue& interval);
    Q_INVOKABLE void stop();

    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

    static constexpr int kMinimumIntervalMs = 16;

private:
    QTimer m_timer;
};

} // namespace Orvo
