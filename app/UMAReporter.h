// Copyright Orvo Studio authors.
#pragma once

// The process's usage reporter: collects usage metrics (histograms,
// interactions, milestone actions) and uploads them through the user-data
// service.
//
// Guarantees: shutdown() after start() stops it; shutdown() without a start
// does nothing; a second start() while running is ignored.
//
// The reporter knows whether it runs, with which service and whether this is
// the first run; it collects and uploads nothing yet.
//
// Threading: main thread only.
// Ownership: a process-wide instance that is never deleted.

#include "base/memory/scoped_refptr.h"
#include "base/no_destructor.h"
#include "streamcore/user_data_service.h"

namespace Orvo {

class UMAReporter
{
public:
    static UMAReporter* GetInstance();

    UMAReporter(const UMAReporter&) = delete;
    UMAReporter& operator=(const UMAReporter&) = delete;

    void start(scoped_refptr<streamcore::UserDataService> userDataService, bool isFirstRun);
    void shutdown();

    bool isStarted() const { return m_started; }
    bool isFirstRun() const { return m_isFirstRun; }
    const scoped_refptr<streamcore::UserDataService>& userDataService() const
    {
        return m_userDataService;
    }

private:
    friend class base::NoDestructor<UMAReporter>;
    UMAReporter();
    ~UMAReporter();

    bool m_started = false;
    bool m_isFirstRun = false;
    scoped_refptr<streamcore::UserDataService> m_userDataService;
};

} // namespace Orvo
