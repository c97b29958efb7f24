// Copyright Orvo Studio authors.
#pragma once

// Runs the sign-in strategies of the product account and of the connected
// platforms and reports when each ends.
//
// It keeps its network access manager. No sign-in strategy exists yet, so
// none runs and strategyCompleted is never emitted.
//
// Threading: main thread only.
// Ownership: a QObject child of `parent` (the session); does not own the
// network access manager.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QNetworkAccessManager;

namespace Orvo {

class AuthController : public QObject
{
    Q_OBJECT

public:
    AuthController(QObject* parent, QNetworkAccessManager* networkAccessManager,
                   QObject* context = nullptr);
    ~AuthController() override;

    QNetworkAccessManager* networkAccessManager() const { return m_networkAccessManager; }
    // Whether a strategy with that identifier runs.
    bool hasActiveStrategy(const QString& id) const;

signals:
    void strategyCompleted(const QString& id, bool success);

private:
    QNetworkAccessManager* const m_networkAccessManager;
    QPointer<QObject> m_context;
};

} // namespace Orvo
