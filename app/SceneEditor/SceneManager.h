// Copyright Orvo Studio authors.
#pragma once

// Moves, snaps and realigns the selected layers of a scene while the user drags them, and records the result as undoable commands.
//
// The process-wide QML singleton only: it does not translate, snap or realign layers yet.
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

class SceneManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SceneManager* Get();
    // QML singleton factory: the same object as Get(). Cannot fail.
    static SceneManager* create(QQmlEngine*, QJSEngine*);

    ~SceneManager() override;

private:
    SceneManager();
};

} // namespace Orvo
