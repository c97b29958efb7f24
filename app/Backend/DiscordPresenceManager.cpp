// Copyright Orvo Studio authors.
#include "Backend/DiscordPresenceManager.h"

namespace Orvo {

DiscordPresenceManager::DiscordPresenceManager(Session& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
}

DiscordPresenceManager::~DiscordPresenceManager() = default;

} // namespace Orvo
