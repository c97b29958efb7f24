// Copyright Orvo Studio authors.
#pragma once

// The generic undo step of a model object: the object's whole stored form
// before a change and after it. Made before the change; its first
// execute() records the state after it and applies nothing, so the undo
// system records the change the caller already made. Undo and redo restore
// the object from the recorded dictionaries in a pass of their own.
//
// It finds its object by identifier each time. A lost object makes
// execute() answer false and revert() report a corrupted undo stack.
//
// Threading: main thread only.

#include <QtCore/QString>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace Orvo {

class Object;

class MementoUndoCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(MementoUndoCommand, UndoCommand, 0x4D454D30)

public:
    // Records `object`'s stored form, identifiers kept.
    MementoUndoCommand(Object& object, QString description);
    ~MementoUndoCommand() override;

    std::string_view commandId() const override { return "MementoUndoCommand"; }
    QString description() const override { return m_description; }
    bool execute() override;
    void revert() override;

    const base::Value::Dict& beforeState() const { return m_beforeState; }
    const base::Value::Dict& afterState() const { return m_afterState; }

private:
    Object* findObject() const;
    static void RestoreInNewPass(Object& object, const base::Value::Dict& state);

    const base::UnguessableToken m_id;
    const QString m_description;
    base::Value::Dict m_beforeState;
    base::Value::Dict m_afterState;
    bool m_firstExecution = true;
};

} // namespace Orvo
