// Copyright Orvo Studio authors.
#include "CommandAction.h"

namespace Orvo {

CommandAction::CommandAction(QObject* parent)
    : QQuickAction(parent)
{
}

CommandAction::~CommandAction() = default;

void CommandAction::setCommandID(const QString& commandID)
{
    if (m_commandID == commandID)
        return;
    m_commandID = commandID;
    emit commandIDChanged();
}

void CommandAction::setArgs(const QList<QVariant>& args)
{
    if (m_args == args)
        return;
    m_args = args;
    emit argsChanged();
}

void CommandAction::setParams(const QList<QVariant>& params)
{
    if (m_params == params)
        return;
    m_params = params;
    emit paramsChanged();
}

void CommandAction::triggerWithArgs(const QList<QVariant>& args)
{
    const QList<QVariant> previous = m_args;
    setArgs(args);
    trigger();
    setArgs(previous);
}

} // namespace Orvo
