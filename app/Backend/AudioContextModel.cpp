// Copyright Orvo Studio authors.
#include "Backend/AudioContextModel.h"

#include <QtQml/QQmlEngine>

#include "Session.h"
#include "base/check.h"

namespace Orvo {

// static
AudioContextModel* AudioContextModel::Get()
{
    Session& session = Session::Get();
    auto* instance = session.findChild<AudioContextModel*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new AudioContextModel(&session);
}

// static
AudioContextModel* AudioContextModel::create(QQmlEngine* engine, QJSEngine*)
{
    AudioContextModel* instance = Get();
    instance->m_engineGuard.Check(instance, engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

AudioContextModel::AudioContextModel(QObject* parent)
    : QObject(parent)
{
}

AudioContextModel::~AudioContextModel() = default;

} // namespace Orvo
