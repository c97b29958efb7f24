// Copyright Orvo Studio authors.
#pragma once

// Shows what the user is doing (editing, live, recording) as their Discord
// presence while the application runs.
//
// The manager exists for the session; it sends no presence updates yet and
// does not talk to Discord.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it; the
// session outlives it.

#include <QtCore/QObject>

namespace Orvo {

class Session;

class DiscordPresenceManager : public QObject
{
    Q_OBJECT

public:
    explicit DiscordPresenceManager(Session& session, QObject* parent = nullptr);
    ~DiscordPresenceManager() override;

    Session& session() const { return m_session; }

private:
    Session& m_session;
};

} // namespace Orvo
