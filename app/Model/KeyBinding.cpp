// Copyright Orvo Studio authors.
#include "Model/KeyBinding.h"

#include "SceneEditor/Keybindings/CommandRegistry.h"
#include "streamcore/platform.h"

namespace Orvo {

KeyBinding::KeyBinding(QObject* parent)
    : QObject(parent)
{
    // Tests build bindings without a registry of the process; they resolve
    // nothing from it.
    if (!streamcore::IsInTest()) {
        CommandActionModel* commands = CommandRegistry::Get()->commandActionModel();
        connect(commands, &QAbstractItemModel::modelReset, this, &KeyBinding::updateCommandAction);
        connect(commands, &QAbstractItemModel::rowsInserted, this, &KeyBinding::updateCommandAction);
        connect(commands, &QAbstractItemModel::rowsMoved, this, &KeyBinding::updateCommandAction);
        connect(commands, &QAbstractItemModel::rowsRemoved, this, &KeyBinding::updateCommandAction);
        connect(commands, &QAbstractItemModel::layoutChanged, this, &KeyBinding::updateCommandAction);
    }
    connect(this, &KeyBinding::commandNameChanged, this, &KeyBinding::updateCommandAction);
    connect(this, &KeyBinding::commandChanged, this, &KeyBinding::updateText);
}

KeyBinding::~KeyBinding() { emit aboutToBeDestroyed(); }

void KeyBinding::setCommandName(const QString& commandName)
{
    if (m_commandName == commandName)
        return;
    m_commandName = commandName;
    emit commandNameChanged();
}

void KeyBinding::setShortcut(const QString& shortcut)
{
    if (m_shortcut == shortcut)
        return;
    m_shortcut = shortcut;
    emit shortcutChanged();
}

void KeyBinding::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    emit editableChanged();
}

void KeyBinding::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void KeyBinding::setDefaultOsGlobal(bool defaultOsGlobal)
{
    if (m_defaultOsGlobal == defaultOsGlobal)
        return;
    m_defaultOsGlobal = defaultOsGlobal;
    emit defaultOsGlobalChanged();
}

void KeyBinding::setOsGlobal(bool osGlobal)
{
    if (m_osGlobal == osGlobal)
        return;
    m_osGlobal = osGlobal;
    emit osGlobalChanged();
}

void KeyBinding::setGlobalShortcutError(const QString& error)
{
    if (m_globalShortcutError == error)
        return;
    m_globalShortcutError = error;
    emit globalShortcutErrorChanged();
}

CommandAction* KeyBinding::getAssociatedCommand() const
{
    return CommandRegistry::Get()->getCommandByName(m_commandName);
}

void KeyBinding::updateCommandAction()
{
    CommandAction* found = getAssociatedCommand();
    if (found == m_command.data())
        return;
    m_command = found;
    emit commandChanged();
}

void KeyBinding::updateText()
{
    const QString text = m_command ? m_command->text() : QString();
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

base::Value::Dict KeyBinding::toDict() const
{
    base::Value::Dict dict;
    dict.Set(Keys::kCommand, m_commandName.toStdString());
    dict.Set(Keys::kShortcut, m_shortcut.toStdString());
    dict.Set(Keys::kEnabled, m_enabled);
    dict.Set(Keys::kOsGlobal, m_osGlobal);
    return dict;
}

void KeyBinding::fromDict(const base::Value::Dict& dict)
{
    if (const std::string* command = dict.FindString(Keys::kCommand))
        setCommandName(QString::fromStdString(*command));
    if (const std::string* shortcut = dict.FindString(Keys::kShortcut))
        setShortcut(QString::fromStdString(*shortcut));
    if (std::optional<bool> enabled = dict.FindBool(Keys::kEnabled))
        setEnabled(*enabled);
    if (std::optional<bool> osGlobal = dict.FindBool(Keys::kOsGlobal))
        setOsGlobal(*osGlobal);
}

} // namespace Orvo
