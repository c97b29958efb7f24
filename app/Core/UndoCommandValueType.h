// Copyright Orvo Studio authors.
#pragma once

// The QML value type "undoCommand": how QML hands a prepared command to the
// session's history. A model object's factory returns one (for example after
// taking a snapshot of itself), QML changes the object, then calls execute().
//
// It owns at most one command. A copy is never a duplicate: copying (and
// moving) takes the command out of the source, which is left empty, so a
// command can only ever be executed once. execute() hands the command to the
// current UndoSystem (UndoSystem::current(), the session's while it lives)
// and leaves the value empty; without a current undo system, or when empty,
// it does nothing and keeps what it holds.
//
//   Q_INVOKABLE Orvo::UndoCommandValueType createMementoUndoCommand(QString description);
//   // QML: const cmd = layer.createMementoUndoCommand("Crop"); ...; cmd.execute()
//
// Threading: main thread only.

#include <memory>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "Core/UndoCommand.h"

namespace Orvo {

class UndoCommandValueType
{
    Q_GADGET
    QML_VALUE_TYPE(undoCommand)
    Q_PROPERTY(bool isValid READ isValid)

public:
    UndoCommandValueType();
    explicit UndoCommandValueType(std::unique_ptr<UndoCommand> command);
    // Take the command out of `other` (see above).
    UndoCommandValueType(const UndoCommandValueType& other);
    UndoCommandValueType(UndoCommandValueType&& other) noexcept;
    UndoCommandValueType& operator=(const UndoCommandValueType& other);
    UndoCommandValueType& operator=(UndoCommandValueType&& other) noexcept;
    ~UndoCommandValueType();

    bool isValid() const { return m_command != nullptr; }
    Q_INVOKABLE void execute();

    // Same held command; two empty values are equal.
    bool operator==(const UndoCommandValueType& other) const
    {
        return m_command == other.m_command;
    }

private:
    // Mutable: copies take the command out of a const source.
    mutable std::unique_ptr<UndoCommand> m_command;
};

} // namespace Orvo
