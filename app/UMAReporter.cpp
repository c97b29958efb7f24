// Copyright Orvo Studio authors.
#include "UMAReporter.h"

#include <utility>

namespace Orvo {

// static
UMAReporter* UMAReporter::GetInstance()
{
    static base::NoDestructor<UMAReporter> instance;
    return instance.get();
}

UMAReporter::UMAReporter() = default;

UMAReporter::~UMAReporter() = default;

void UMAReporter::start(scoped_refptr<streamcore::UserDataService> userDataService,
                        bool isFirstRun)
{
    if (m_started)
        return;
    m_started = true;
    m_isFirstRun = isFirstRun;
    m_userDataService = std::move(userDataService);
}

void UMAReporter::shutdown()
{
    if (!m_started)
        return;
    m_started = false;
    m_userDataService = nullptr;
}

} // namespace Orvo
