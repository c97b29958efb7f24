// Copyright Orvo Studio authors.
#include "Render/VirtualCamera.h"

namespace Orvo {

VirtualCamera::VirtualCamera(QObject* parent)
    : QObject(parent)
{
}

VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::start()
{
    if (m_state == State::Stopped)
        setState(State::Started);
}

void VirtualCamera::stop()
{
    if (m_state == State::Starting || m_state == State::Started || m_state == State::Error)
        setState(State::Stopped);
}

void VirtualCamera::setStateForTesting(State state) { setState(state); }

void VirtualCamera::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace Orvo
