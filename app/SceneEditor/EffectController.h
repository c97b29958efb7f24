// Copyright Orvo Studio authors.
#pragma once

// Creates, copies and applies the visual effects of layers and transitions for the whole application.
//
// The process-wide QML singleton only: it makes no effects and keeps no presets yet.
//
// Threading: created on first use under a thread-safe one-time
// initialisation; used on the main thread.
// Ownership: one process-wide instance, never deleted; QML gets it natively
// owned from create(), so no engine collects it.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class EffectController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static EffectController* Get();
    // QML singleton factory: the same object as Get(). Cannot fail.
    static EffectController* create(QQmlEngine*, QJSEngine*);

    ~EffectController() override;

private:
    EffectController();
};

} // namespace Orvo
