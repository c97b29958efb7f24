// Copyright Orvo Studio authors.
#pragma once

// Guards a QML singleton that belongs to one engine: the first engine that
// asks is remembered, and a request from any other engine, or from an engine
// living on another thread than the object, stops the process. Both are
// programming errors (a second engine must not share session models).
//
// Threading: the object's thread. Ownership: a member of the factory's class
// or of the object; it only compares the engine's address.

#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtQml/QQmlEngine>

#include "base/check.h"
#include "base/check_op.h"

namespace Orvo {

class QmlSingletonEngineGuard
{
public:
    void Check(const QObject* object, const QQmlEngine* engine)
    {
        CHECK_EQ(engine->thread(), object->thread())
            << object->metaObject()->className() << " asked for from an engine on another thread";
        if (!m_engine)
            m_engine = engine;
        CHECK_EQ(m_engine, engine)
            << object->metaObject()->className() << " is already in use by another QML engine";
    }

private:
    const QQmlEngine* m_engine = nullptr;
};

} // namespace Orvo
