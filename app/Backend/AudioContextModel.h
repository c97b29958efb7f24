// Copyright Orvo Studio authors.
#pragma once

// The session's audio context as QML sees it: the audio graph, its tracks and whether audio is ready.
//
// Least form: the QML singleton and its place in the session. Tracks, the audio graph and readiness come with the audio mixer model.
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

class AudioContextModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)

public:
    // The session's instance, made on first use; a session must exist.
    static AudioContextModel* Get();
    // QML singleton factory: the session's instance, natively owned.
    // The first engine that asks is remembered; another engine, or one on
    // another thread, stops the process.
    static AudioContextModel* create(QQmlEngine* engine, QJSEngine*);

    ~AudioContextModel() override;

    bool isReady() const { return false; }

signals:
    void isReadyChanged();

private:
    explicit AudioContextModel(QObject* parent);

    QmlSingletonEngineGuard m_engineGuard;
};

} // namespace Orvo
