// Copyright Orvo Studio authors.
#pragma once

// The hub of stream events: the events of the connected platforms and of the
// overlay relay, and the state information sources they report on.
//
// It remembers the scene list and outputs controller it reports on
// (connectStateInfoSources); it connects to no platform and relays nothing yet.
//
// Threading: main thread only.
// Ownership: owned by the session (no parent); does not own what it is
// given.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QNetworkAccessManager;

namespace Orvo {

class AuthController;
class IntegrationManager;
class IntegrationRegistry;
class OutputsController;
class ScenesModelBase;

class StreamEventsController : public QObject
{
    Q_OBJECT

public:
    StreamEventsController(IntegrationRegistry* registry, IntegrationManager* integrationManager,
                           AuthController* authController,
                           QNetworkAccessManager* networkAccessManager, QObject* parent);
    ~StreamEventsController() override;

    // Either may be null.
    void connectStateInfoSources(ScenesModelBase* scenes, OutputsController* outputs);

    ScenesModelBase* stateInfoScenes() const { return m_scenes; }

private:
    IntegrationRegistry* const m_registry;
    IntegrationManager* const m_integrationManager;
    QPointer<AuthController> m_authController;
    QNetworkAccessManager* const m_networkAccessManager;
    QPointer<ScenesModelBase> m_scenes;
    QPointer<OutputsController> m_outputs;
};

} // namespace Orvo
