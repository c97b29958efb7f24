// Copyright Orvo Studio authors.
#pragma once

// The session's history of undoable changes: it executes and records
// commands, merges a command into the one before it when that one accepts,
// groups commands into batches (which nest), suppresses recording while a
// guard lives, and undoes and redoes. The history has no size limit.
//
// Levels: the undo stack is a stack of levels, never empty. The first level
// (the root) has no batch command; every open batch adds a level above it
// holding the batch command and the commands recorded inside the batch. New
// commands go to the top level. The redo stack is one for all levels.
// Undo inside an empty batch cancels the batch (it is reverted and destroyed,
// batchCancelled is emitted) but keeps its level until the owner's endBatch(),
// which then answers false: an owner in the middle of a gesture may not know
// that undo ran, and its endBatch() stays valid.
//
// QML binds the Undo and Redo entries to canUndo, canRedo, nextUndoText and
// nextRedoText; each change signal is emitted only when its value changed.
//
//   session.undoSystem()->executeCommand(std::make_unique<RenameCommand>(id, name));
//
// Contract violations stop the process: a null command, endBatch() without an
// open batch, an unbalanced suppression guard.
// Threading: main thread only. Ownership: owns every recorded command; they
// are destroyed with it without being reverted. Owned by the session.

#include <memory>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "Core/UndoBatchCommand.h"
#include "Core/UndoCommand.h"

namespace Orvo {

class UndoSystem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(QString nextUndoText READ nextUndoText NOTIFY nextUndoTextChanged)
    Q_PROPERTY(QString nextRedoText READ nextRedoText NOTIFY nextRedoTextChanged)

public:
    // While at least one lives, recorded commands are dropped (executed ones
    // still run). Nests; must not outlive its undo system.
    class ScopedRecordingSuppression
    {
    public:
        explicit ScopedRecordingSuppression(UndoSystem& undoSystem);
        ~ScopedRecordingSuppression();
        ScopedRecordingSuppression(const ScopedRecordingSuppression&) = delete;
        ScopedRecordingSuppression& operator=(const ScopedRecordingSuppression&) = delete;

    private:
        UndoSystem& m_undoSystem;
    };

    explicit UndoSystem(QObject* parent = nullptr);
    // Withdraws itself when it is the current undo system.
    ~UndoSystem() override;

    // The undo system that commands made without an owner at hand join
    // (UndoCommandValueType::execute from QML); null when none is
    // registered. The session registers its own while it lives, so the undo
    // layer needs nothing of the session.
    static UndoSystem* current();
    // Registers `undoSystem` as the current one; null withdraws it.
    // Registering one while another is registered stops the process.
    static void setCurrent(UndoSystem* undoSystem);

    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    QString nextUndoText() const { return m_nextUndoText; }
    QString nextRedoText() const { return m_nextRedoText; }

    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    // Executes `command` and records it when execute() answers true; a
    // command that fails is logged and destroyed, leaving the history as is.
    void executeCommand(std::unique_ptr<UndoCommand> command);
    // Records a command whose change has already been applied (drags,
    // property writes from QML, list moves).
    void pushCommand(std::unique_ptr<UndoCommand> command);

    // Opens a batch: `batch` is executed, and commands recorded until the
    // matching endBatch() go to it.
    void beginBatch(std::unique_ptr<UndoBatchCommand> batch);
    // Closes the innermost batch and answers whether it was recorded (as one
    // command of the level below); false for a batch that undo cancelled.
    bool endBatch();

    // Forgets the whole history; open batches are dropped (batchCancelled),
    // and their owners must not end them.
    void clear();

    [[nodiscard]] ScopedRecordingSuppression SuppressRecording();
    bool IsRecordingSuppressed() const { return m_suppressionDepth > 0; }

signals:
    void canUndoChanged();
    void canRedoChanged();
    void nextUndoTextChanged();
    void nextRedoTextChanged();
    void batchCancelled();

private:
    struct Level
    {
        // None for the root and for a batch that undo cancelled.
        std::unique_ptr<UndoBatchCommand> batch;
        UndoCommandList commands; // Oldest first.
    };

    Level& currentLevel() { return m_undoStack.back(); }
    bool hasOpenBatch() const { return m_undoStack.size() > 1; }
    void announceState();

    std::vector<Level> m_undoStack;
    UndoCommandList m_redoStack; // The last one is redone next.
    int m_suppressionDepth = 0;
    QString m_nextUndoText;
    QString m_nextRedoText;
    bool m_canUndo = false;
    bool m_canRedo = false;
};

} // namespace Orvo
