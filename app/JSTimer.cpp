// Copyright Orvo Studio authors.
#include "JSTimer.h"

#include <cmath>
#include <limits>

#include <QtCore/QtGlobal>
#include <QtQml/QJSEngine>

namespace Orvo {

JSTimer::JSTimer()
{
    m_timer.setSingleShot(false);
}

JSTimer::~JSTimer() = default;

void JSTimer::start(const QJSValue& value, const QJSValue& interval)
{
    QObject::connect(
        &m_timer, &QTimer::timeout, this,
        [this, function = value]() mutable {
            const QJSValue result = function.call();
            if (result.isError()) {
                if (QJSEngine* engine = qjsEngine(this))
                    engine->throwError(result);
            }
        },
        Qt::QueuedConnection);

    double milliseconds = interval.toNumber();
    // A frame at 60 Hz: faster ticks would only queue behind the renderer.
    if (!(milliseconds >= kMinimumIntervalMs)) {
        qWarning("Clamping timer interval to %dms", kMinimumIntervalMs);
        milliseconds = kMinimumIntervalMs;
    }
    milliseconds = std::min(milliseconds, double(std::numeric_limits<int>::max()));
    m_timer.start(int(std::trunc(milliseconds)));
}

void JSTimer::stop() { m_timer.stop(); }

} // namespace Orvo
