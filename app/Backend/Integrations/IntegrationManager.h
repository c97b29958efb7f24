// Copyright Orvo Studio authors.
#pragma once

// The user's connected platform accounts as QML works with them: connecting
// and disconnecting them through the session's sign-in controller.
//
// The manager keeps the sign-in controller and network access manager the
// session hands it; it holds no accounts yet and offers no account
// operations to QML.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it; does not
// own the controller or the network access manager.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QNetworkAccessManager;

namespace Orvo {

class AuthController;

class IntegrationManager : public QObject
{
    Q_OBJECT

public:
    explicit IntegrationManager(QObject* parent = nullptr);
    ~IntegrationManager() override;

    void setAuthController(AuthController* controller);
    void setNetworkAccessManager(QNetworkAccessManager* networkAccessManager);
    AuthController* authController() const;
    QNetworkAccessManager* networkAccessManager() const { return m_networkAccessManager; }

private:
    QPointer<AuthController> m_authController;
    QNetworkAccessManager* m_networkAccessManager = nullptr;
};

} // namespace Orvo
