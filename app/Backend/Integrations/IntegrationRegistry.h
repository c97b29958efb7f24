// Copyright Orvo Studio authors.
#pragma once

// The catalogue of the platform integrations the application knows: each
// sign-in strategy registers itself here under its identifier, and the
// preferences and the integration manager look strategies up by it.
//
// Guarantees: an identifier is registered at most once; registering it again
// is refused (false) and changes nothing.
//
// The registry keeps the identifiers of registered strategies; it knows no
// integration kinds, factories or descriptions yet.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Orvo {

class IntegrationRegistry : public QObject
{
    Q_OBJECT

public:
    IntegrationRegistry();
    ~IntegrationRegistry() override;

    bool registerStrategy(const QString& id);
    bool hasStrategy(const QString& id) const { return m_strategies.contains(id); }
    QStringList strategies() const { return m_strategies; }

private:
    QStringList m_strategies;
};

} // namespace Orvo
