// Copyright Orvo Studio authors.
#include "Core/UndoSystem.h"

#include <string>
#include <utility>

#include <QtCore/QJsonObject>

#include "UserActions.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

namespace {

UndoSystem* g_current = nullptr;

QJsonObject CommandDetails(const UndoCommand& command)
{
    return QJsonObject {
        { QStringLiteral("commandId"),
            QString::fromUtf8(command.commandId().data(), command.commandId().size()) },
    };
}

} // namespace

UndoSystem::ScopedRecordingSuppression::ScopedRecordingSuppression(UndoSystem& undoSystem)
    : m_undoSystem(undoSystem)
{
    ++m_undoSystem.m_suppressionDepth;
}

UndoSystem::ScopedRecordingSuppression::~ScopedRecordingSuppression()
{
    CHECK(m_undoSystem.m_suppressionDepth > 0);
    --m_undoSystem.m_suppressionDepth;
}

UndoSystem::UndoSystem(QObject* parent)
    : QObject(parent)
{
    m_undoStack.emplace_back();
}

UndoSystem::~UndoSystem()
{
    if (g_current == this)
        g_current = nullptr;
}

// static
UndoSystem* UndoSystem::current() { return g_current; }

// static
void UndoSystem::setCurrent(UndoSystem* undoSystem)
{
    CHECK(!undoSystem || !g_current || g_current == undoSystem)
        << "another undo system is already current";
    g_current = undoSystem;
}

void UndoSystem::executeCommand(std::unique_ptr<UndoCommand> command)
{
    CHECK(command);
    if (!command->execute()) {
        LOG(WARNING) << "Rejecting command that failed to execute: " << command->commandId();
        return;
    }
    pushCommand(std::move(command));
}

void UndoSystem::pushCommand(std::unique_ptr<UndoCommand> command)
{
    CHECK(command);
    if (IsRecordingSuppressed())
        return;
    // A new change makes the undone ones unreachable.
    m_redoStack.clear();
    UndoCommandList& commands = currentLevel().commands;
    if (commands.empty() || !commands.back()->mergeWith(command.get()))
        commands.push_back(std::move(command));
    announceState();
}

void UndoSystem::beginBatch(std::unique_ptr<UndoBatchCommand> batch)
{
    CHECK(batch);
    m_undoStack.push_back(Level { std::move(batch), {} });
    // What the batch does at its start belongs to it; nothing to reject.
    currentLevel().batch->execute();
    announceState();
}

bool UndoSystem::endBatch()
{
    CHECK(hasOpenBatch())
        << "UndoSystem::endBatch called without prior UndoSystem::beginBatch call.";
    Level level = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    if (!level.batch) {
        // Undo cancelled this batch while it was empty (Ctrl+Z during a
        // drag); its owner still ends it. What was recorded since has no
        // batch to join: its effects stay, nothing records them.
        m_redoStack.clear();
        announceState();
        return false;
    }
    const bool recorded = level.batch->onBatchEnded(std::move(level.commands));
    if (recorded) {
        pushCommand(std::move(level.batch));
    } else {
        // The batch's effects stay, but nothing records them: the commands
        // undone before it no longer fit the model.
        m_redoStack.clear();
        announceState();
    }
    return recorded;
}

void UndoSystem::undo()
{
    Level& level = currentLevel();
    if (!level.commands.empty()) {
        std::unique_ptr<UndoCommand> command = std::move(level.commands.back());
        level.commands.pop_back();
        RecordInteraction(u"undoAction", CommandDetails(*command));
        command->revert();
        m_redoStack.push_back(std::move(command));
        announceState();
        return;
    }
    if (level.batch) {
        // Undoing an empty batch cancels it. Its level stays until the owner's
        // endBatch(), which then answers false: the owner may be in the middle
        // of a gesture and cannot know that undo ran.
        std::unique_ptr<UndoBatchCommand> batch = std::move(level.batch);
        batch->revert();
        RecordInteraction(u"undoAction", CommandDetails(*batch));
        m_redoStack.clear();
        announceState();
        Q_EMIT batchCancelled();
        return;
    }
    VLOG(2) << "UndoSystem: undo stack is empty";
}

void UndoSystem::redo()
{
    if (m_redoStack.empty()) {
        VLOG(2) << "UndoSystem: redo stack is empty";
        return;
    }
    std::unique_ptr<UndoCommand> command = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    RecordInteraction(u"redoAction", CommandDetails(*command));
    // It executed before; whatever it answers now, it is history again.
    command->execute();
    currentLevel().commands.push_back(std::move(command));
    announceState();
}

void UndoSystem::clear()
{
    if (hasOpenBatch()) {
        Q_EMIT batchCancelled();
        m_undoStack.resize(1);
    }
    UndoCommandList().swap(m_undoStack.front().commands);
    UndoCommandList().swap(m_redoStack);
    announceState();
}

UndoSystem::ScopedRecordingSuppression UndoSystem::SuppressRecording()
{
    return ScopedRecordingSuppression(*this);
}

void UndoSystem::announceState()
{
    CHECK(!m_undoStack.empty());
    const Level& level = m_undoStack.back();

    const bool canRedo = !m_redoStack.empty();
    if (canRedo != m_canRedo) {
        m_canRedo = canRedo;
        Q_EMIT canRedoChanged();
    }
    // Inside an open batch there is always something to undo: the batch,
    // until undo cancelled it.
    const bool canUndo = level.batch || !level.commands.empty();
    if (canUndo != m_canUndo) {
        m_canUndo = canUndo;
        Q_EMIT canUndoChanged();
    }
    QString nextUndoText;
    if (!level.commands.empty())
        nextUndoText = level.commands.back()->description();
    else if (level.batch)
        nextUndoText = level.batch->description();
    if (nextUndoText != m_nextUndoText) {
        m_nextUndoText = nextUndoText;
        Q_EMIT nextUndoTextChanged();
    }
    const QString nextRedoText = canRedo ? m_redoStack.back()->description() : QString();
    if (nextRedoText != m_nextRedoText) {
        m_nextRedoText = nextRedoText;
        Q_EMIT nextRedoTextChanged();
    }
}

} // namespace Orvo
