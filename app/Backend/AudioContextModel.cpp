// Copyright Orvo Studio authors.
#include "Backend/AudioContextModel.h"

#include <QtQml/QQmlEngine>

#include "Backend/BackendServiceOwner.h"
#include "Model/Audio/AudioTrackModel.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

// static
AudioContextModel* AudioContextModel::Create(QObject* owner)
{
    CHECK(!owner->findChild<AudioContextModel*>(QString(), Qt::FindDirectChildrenOnly));
    return new AudioContextModel(owner);
}

// static
AudioContextModel* AudioContextModel::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<AudioContextModel*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new AudioContextModel(&owner);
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
    , m_trackModel(new AudioTrackModel(this))
{
}

QObject* AudioContextModel::addTrack(const QString&)
{
    // No audio engine starts yet: a track needs one to play through.
    LOG(WARNING) << "Must call start before adding a track";
    return nullptr;
}

void AudioContextModel::shutdown() { m_isShutdown = true; }

AudioContextModel::~AudioContextModel() = default;

void AudioContextModel::initialize(const AudioDeviceDescription& outputDevice)
{
    m_outputDevice = outputDevice;
}

} // namespace Orvo
