// Copyright Orvo Studio authors.
#pragma once

// The launches that reached this instance before its main window existed,
// oldest first, kept until the window can be brought forward for them. At
// most kMaxPendingNotifications are kept: the oldest is dropped first.
//
// Threading: any thread (a lock guards the list); in the application the
// process singleton adds on the main thread and the main-window task drains
// there.
// Ownership: one process-wide instance, made on first use, never destroyed.

#include <cstddef>
#include <deque>
#include <vector>

#include "base/command_line.h"
#include "base/synchronization/lock.h"

namespace Orvo::Shell {

class PendingNotifications
{
public:
    static constexpr size_t kMaxPendingNotifications = 32;

    static PendingNotifications& Get();

    PendingNotifications() = default;
    PendingNotifications(const PendingNotifications&) = delete;
    PendingNotifications& operator=(const PendingNotifications&) = delete;

    // Keeps a copy of `command_line`, dropping the oldest entry when full.
    void Add(const base::CommandLine& command_line);
    // Everything kept, oldest first; leaves the list empty.
    std::vector<base::CommandLine> TakeAll();
    size_t size() const;

private:
    mutable base::Lock m_lock;
    std::deque<base::CommandLine> m_commandLines;
};

} // namespace Orvo::Shell
