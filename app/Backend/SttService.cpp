// Copyright Orvo Studio authors.
#include "Backend/SttService.h"

namespace Orvo {

BASE_FEATURE(kSpeechToText, "SpeechToText", base::FEATURE_DISABLED_BY_DEFAULT);

SttService::SttService(Session* session)
    : m_session(session)
{
}

SttService::~SttService() = default;

void SttService::stop() { m_stopped = true; }

} // namespace Orvo
