// Copyright Orvo Studio authors.
#pragma once

// The process's one registry of commands: every CommandAction that a key,
// menu, context menu, button or control surface can trigger, in registration
// order. Declaring components hand their commands over by appending them to
// `commands` (QML `CommandRegistry.commands.push(command)`); everyone else
// finds a command with getCommandByName() and triggers it.
//
// Guarantees: no two registered commands share an identifier and none is
// empty after trimming white space; either would make a key or menu run the
// wrong command, so appending or replacing with such an identifier stops the
// process ("A command with the id '...' was already registered."). Identifiers
// are stored and compared exactly (a trailing blank makes another identifier).
//
// Threading: main thread only.
// Ownership: owns every registered command (its QObject parent is the model;
// the QML engine never collects it). A command leaves only by removal,
// replacement, clearing or the registry's destruction and is then deleted on
// a later turn of the event loop. The QML engine that obtains the registry
// through create() owns it and deletes it at its teardown.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "CommandAction.h"
#include "oqk/qt/list_model.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

using CommandActionModel = oqk::ListModel<CommandAction>;

class CommandRegistry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQmlListProperty<Orvo::CommandAction> commands READ commands NOTIFY commandsChanged)

public:
    // The process's registry, made on the first call.
    static CommandRegistry* Get();
    // QML singleton factory: the same object as Get().
    static CommandRegistry* create(QQmlEngine*, QJSEngine*);

    ~CommandRegistry() override;

    QQmlListProperty<CommandAction> commands();

    // The list functions behind `commands`.
    void appendCommand(CommandAction* command);
    qsizetype commandCount() const;
    CommandAction* command(qsizetype index) const;
    void clearCommands();
    void replaceCommand(qsizetype index, CommandAction* command);
    void removeLastCommand();

signals:
    void commandsChanged();

public:
    // The first registered command whose identifier equals `commandID`
    // exactly, or null.
    Q_INVOKABLE Orvo::CommandAction* getCommandByName(const QString& commandID) const;
    CommandActionModel* commandActionModel() { return &m_model; }
    // Removes and deletes (later) a registered command; a command the
    // registry does not hold is a caller's bug that stops the process.
    Q_INVOKABLE void removeCommand(Orvo::CommandAction* command);

protected:
    // Use Get(). Outside tests, a second registry beside the process's one
    // stops the process: commands registered with it would reach no key.
    // (Not public: QML would make its singleton with it instead of create().)
    CommandRegistry();

private:
    // Stops the process unless `command` may join the registry; `replacing`
    // names the command it would replace, whose identifier may recur.
    void checkIdentifier(const CommandAction* command, const CommandAction* replacing) const;

    CommandActionModel m_model;
};

} // namespace Orvo
