// Copyright Orvo Studio authors.
#pragma once

// One reversible change of the session's model: everything the user can take
// back is an UndoCommand recorded by the session's UndoSystem.
//
// A command names its targets by object identifier (ObjectIDPtr) and finds
// them again in execute() and revert(), never through pointers, so that it
// survives the deletion and re-creation of its target. It stores values or
// dictionary snapshots, not objects.
//
// - execute() applies the change; false means nothing was applied (a new
//   command is then discarded by UndoSystem::executeCommand).
// - revert() takes the change back.
// - mergeWith(next) may absorb the command that follows this one (typing,
//   dragging); `created()` lets a merge rule tell how close in time they are.
// - When a command cannot find its target it calls notifyStackCorruption()
//   and otherwise behaves as if it had succeeded.
//
// Each concrete class declares its own type identity with OQK_RTTI_DECLARE
// (distinct within the family) and a fixed commandId(): its class name
// ("RenameCommand") or `oqk::rtti::subtle::WrappedTypeName<Self>::value`.
// The id goes to logs, usage interactions and error reports.
//
// Threading: main thread only.

#include <deque>
#include <memory>
#include <string_view>

#include <QtCore/QString>

#include "base/time/time.h"
#include "oqk/qt/rtti.h"

namespace Orvo {

class UndoCommand : public oqk::rtti::Enable
{
    OQK_RTTI_DECLARE(UndoCommand, oqk::rtti::Enable, 0xF6DF0F36)

public:
    UndoCommand();
    ~UndoCommand() override;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;

    virtual std::string_view commandId() const = 0;
    // The short text shown after "Undo" and "Redo" ("Crop", "Rename").
    virtual QString description() const = 0;
    virtual bool execute() = 0;
    virtual void revert() = 0;
    // Absorbs `next` into this command and answers true, or leaves both alone
    // and answers false (the default). On true the caller destroys `next`.
    virtual bool mergeWith(UndoCommand* next);

    // Marks the command as corrupted and sends a non-fatal error report.
    void notifyStackCorruption();
    bool isCorrupted() const { return m_corrupted; }

    base::TimeTicks created() const { return m_created; }

protected:
    // Merge rules move the time stamp forward when they absorb a command.
    void setCreated(base::TimeTicks created) { m_created = created; }

private:
    bool m_corrupted = false;
    base::TimeTicks m_created;
};

using UndoCommandList = std::deque<std::unique_ptr<UndoCommand>>;

} // namespace Orvo
