// Copyright Orvo Studio authors.
#include "PendingNotifications.h"

namespace Orvo::Shell {

// static
PendingNotifications& PendingNotifications::Get()
{
    static auto* pending = new PendingNotifications();
    return *pending;
}

void PendingNotifications::Add(const base::CommandLine& command_line)
{
    base::AutoLock lock(m_lock);
    while (m_commandLines.size() >= kMaxPendingNotifications)
        m_commandLines.pop_front();
    m_commandLines.push_back(command_line);
}

std::vector<base::CommandLine> PendingNotifications::TakeAll()
{
    base::AutoLock lock(m_lock);
    std::vector<base::CommandLine> taken(m_commandLines.begin(), m_commandLines.end());
    m_commandLines.clear();
    return taken;
}

size_t PendingNotifications::size() const
{
    base::AutoLock lock(m_lock);
    return m_commandLines.size();
}

} // namespace Orvo::Shell
