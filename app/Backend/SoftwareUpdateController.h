// Copyright Orvo Studio authors.
#pragma once

// Tells QML whether software updates are available and lets the user ask for one. On Linux there is no updater: updates are reported disabled.
//
// The QML singleton and its place in the session. It only ever reports updates disabled.
//
// Threading: main thread only.
// Ownership: one per session, a QObject child of the session, so it goes
// with the session; QML gets it natively owned from create().

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "Backend/QmlSingletonEngineGuard.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class SoftwareUpdateController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool updatesEnabled READ updatesEnabled CONSTANT)

public:
    // The session's instance, made on first use; a session must exist.
    static SoftwareUpdateController* Get();
    // QML singleton factory: the session's instance, natively owned.
    // The first engine that asks is remembered; another engine, or one on
    // another thread, stops the process.
    static SoftwareUpdateController* create(QQmlEngine* engine, QJSEngine*);

    ~SoftwareUpdateController() override;

    bool updatesEnabled() const { return false; }

private:
    explicit SoftwareUpdateController(QObject* parent);

    QmlSingletonEngineGuard m_engineGuard;
};

} // namespace Orvo
