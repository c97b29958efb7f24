// Copyright Orvo Studio authors.
#include "CommandRegistry.h"

#include "base/check.h"
#include "base/logging.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

CommandRegistry* registry_instance_ = nullptr;

void AppendCommand(QQmlListProperty<CommandAction>* list, CommandAction* command)
{
    static_cast<CommandRegistry*>(list->object)->appendCommand(command);
}

qsizetype CommandCount(QQmlListProperty<CommandAction>* list)
{
    return static_cast<CommandRegistry*>(list->object)->commandCount();
}

CommandAction* CommandAt(QQmlListProperty<CommandAction>* list, qsizetype index)
{
    return static_cast<CommandRegistry*>(list->object)->command(index);
}

void ClearCommands(QQmlListProperty<CommandAction>* list)
{
    static_cast<CommandRegistry*>(list->object)->clearCommands();
}

void ReplaceCommand(QQmlListProperty<CommandAction>* list, qsizetype index, CommandAction* command)
{
    static_cast<CommandRegistry*>(list->object)->replaceCommand(index, command);
}

void RemoveLastCommand(QQmlListProperty<CommandAction>* list)
{
    static_cast<CommandRegistry*>(list->object)->removeLastCommand();
}

// Takes a command out of whatever held it: the declaring document parented
// it, and the engine must never collect it once the registry owns it.
oqk::scoped_qptr<CommandAction> TakeOver(CommandAction* command)
{
    command->setParent(nullptr);
    oqk::ensureQmlEngineOwned(command);
    return oqk::wrap_qptr(command);
}

} // namespace

CommandRegistry* CommandRegistry::Get()
{
    if (!registry_instance_)
        registry_instance_ = new CommandRegistry();
    return registry_instance_;
}

CommandRegistry* CommandRegistry::create(QQmlEngine*, QJSEngine*) { return Get(); }

CommandRegistry::CommandRegistry()
{
    // Tests make and destroy registries one after another; the application
    // has exactly one.
    CHECK(streamcore::IsInTest() || !registry_instance_)
        << "CommandRegistry should not be initialized twice.";
    connect(&m_model, &CommandActionModel::countChanged, this, &CommandRegistry::commandsChanged);
}

CommandRegistry::~CommandRegistry()
{
    if (registry_instance_ == this)
        registry_instance_ = nullptr;
}

QQmlListProperty<CommandAction> CommandRegistry::commands()
{
    return QQmlListProperty<CommandAction>(this, nullptr, &AppendCommand, &CommandCount,
        &CommandAt, &ClearCommands, &ReplaceCommand, &RemoveLastCommand);
}

void CommandRegistry::checkIdentifier(const CommandAction* command, const CommandAction* replacing) const
{
    CHECK(command);
    CHECK(!command->commandID().trimmed().isEmpty())
        << "Command must not contain only white space characters.";
    const CommandAction* existing = getCommandByName(command->commandID());
    const bool sameSlot = replacing && replacing->commandID() == command->commandID();
    CHECK(!existing || sameSlot) << "A command with the id '" << command->commandID().toStdString()
                                 << "' was already registered.";
}

void CommandRegistry::appendCommand(CommandAction* command)
{
    checkIdentifier(command, nullptr);
    m_model.Append(TakeOver(command));
}

qsizetype CommandRegistry::commandCount() const { return m_model.count(); }

CommandAction* CommandRegistry::command(qsizetype index) const
{
    if (index < 0 || index >= m_model.count())
        return nullptr;
    return const_cast<CommandAction*>(m_model.GetItemAt(static_cast<int>(index)));
}

void CommandRegistry::clearCommands() { m_model.DeleteAll(); }

void CommandRegistry::replaceCommand(qsizetype index, CommandAction* command)
{
    CHECK(index >= 0 && index < m_model.count());
    checkIdentifier(command, this->command(index));
    oqk::scoped_qptr<CommandAction> taken = m_model.TakeItemAt(static_cast<int>(index));
    m_model.InsertAt(static_cast<int>(index), TakeOver(command));
    // `taken` goes now: its deleter deletes it on a later turn.
}

void CommandRegistry::removeLastCommand()
{
    if (m_model.count() == 0)
        return;
    // The model's count change announces it; `taken` is deleted later.
    oqk::scoped_qptr<CommandAction> taken = m_model.TakeItemAt(m_model.count() - 1);
}

CommandAction* CommandRegistry::getCommandByName(const QString& commandID) const
{
    for (int row = 0; row < m_model.count(); ++row) {
        const CommandAction* command = m_model.GetItemAt(row);
        if (command->commandID() == commandID)
            return const_cast<CommandAction*>(command);
    }
    return nullptr;
}

void CommandRegistry::removeCommand(CommandAction* command)
{
    // The model's count change announces it.
    m_model.Remove(command);
}

} // namespace Orvo
