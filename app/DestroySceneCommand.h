// Copyright Orvo Studio authors.
#pragma once

// Deletes one landscape scene, undoably. The scene is found by its
// identifier every time (execute, revert, execute again), never by its row:
// rows shift as other scenes are added, moved or deleted, and a row would
// then name another scene. The row is kept only to put the scene back where
// it was (or at the end when the list has become shorter). The scene's
// portrait twin is kept with it, whether the portrait canvas is on or off
// (off, the twin is a stored placeholder, which is the user's work too), and
// comes back under its own identifier.
//
// Threading: main thread only.
// Ownership: borrows the session, which must outlive it (the undo system is
// the session's and goes with it); holds the deleted scene's stored form
// between execute() and revert().

#include <optional>

#include <QtCore/QString>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace Orvo {

class Session;

class DestroySceneCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(DestroySceneCommand, UndoCommand, 0x44534352)

public:
    DestroySceneCommand(Session* session, base::UnguessableToken sceneId, int row);
    ~DestroySceneCommand() override;

    std::string_view commandId() const override { return "Orvo::Session::DestroySceneCommand"; }
    QString description() const override;
    bool execute() override;
    void revert() override;

private:
    Session* const m_session;
    const base::UnguessableToken m_sceneId;
    const int m_row;
    // The deleted scene with its identifiers; present between execute() and
    // revert().
    std::optional<base::Value::Dict> m_stored;
    // Its portrait twin with its identifier, kept alongside.
    std::optional<base::Value::Dict> m_storedTwin;
    bool m_wasCurrent = false;
};

} // namespace Orvo
