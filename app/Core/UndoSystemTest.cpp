// Copyright Orvo Studio authors.
#include "Core/UndoSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "UserActions.h"
#include "base/functional/bind.h"
#include "oqk/qt/test/scoped_log_capture.h"
#include "streamcore/crashpad.h"

namespace Orvo {
namespace {

// The "document" the commands change, and how many commands exist.
struct Document
{
    int value = 0;
    int liveCommands = 0;
};

class AddCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(AddCommand, UndoCommand, 0x7E570001)

public:
    AddCommand(Document& document, int amount, QString text, bool canExecute = true)
        : m_document(document)
        , m_amount(amount)
        , m_text(std::move(text))
        , m_canExecute(canExecute)
    {
        ++m_document.liveCommands;
    }
    ~AddCommand() override { --m_document.liveCommands; }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<AddCommand>::value;
    }
    QString description() const override { return m_text; }
    bool execute() override
    {
        if (!m_canExecute)
            return false;
        m_document.value += m_amount;
        return true;
    }
    void revert() override { m_document.value -= m_amount; }

protected:
    Document& m_document;
    int m_amount;
    QString m_text;
    bool m_canExecute;
};

// Absorbs following commands of its own class, as typing does.
class MergingAddCommand : public AddCommand
{
    OQK_RTTI_DECLARE(MergingAddCommand, AddCommand, 0x7E570002)

public:
    using AddCommand::AddCommand;
    std::string_view commandId() const override { return "MergingAddCommand"; }
    bool mergeWith(UndoCommand* next) override
    {
        auto* other = oqk::rtti::cast<MergingAddCommand>(next);
        if (!other)
            return false;
        m_amount += other->m_amount;
        return true;
    }
};

// Its target is gone: reports corruption when reverted.
class LostTargetCommand : public AddCommand
{
    OQK_RTTI_DECLARE(LostTargetCommand, AddCommand, 0x7E570003)

public:
    using AddCommand::AddCommand;
    std::string_view commandId() const override { return "LostTargetCommand"; }
    void revert() override { notifyStackCorruption(); }
};

// Keeps the commands of its batch and stands for them.
class GroupCommand : public UndoBatchCommand
{
    OQK_RTTI_DECLARE(GroupCommand, UndoBatchCommand, 0x7E570004)

public:
    GroupCommand(Document& document, QString text, bool record = true)
        : m_document(document)
        , m_text(std::move(text))
        , m_record(record)
    {
        ++m_document.liveCommands;
    }
    ~GroupCommand() override { --m_document.liveCommands; }

    std::string_view commandId() const override { return "GroupCommand"; }
    QString description() const override { return m_text; }
    bool execute() override
    {
        ++executions;
        for (auto& command : m_commands)
            command->execute();
        return true;
    }
    void revert() override
    {
        ++reverts;
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            (*it)->revert();
    }
    bool onBatchEnded(UndoCommandList commands) override
    {
        if (m_record)
            m_commands = std::move(commands);
        return m_record;
    }

    int executions = 0;
    int reverts = 0;

private:
    Document& m_document;
    QString m_text;
    bool m_record;
    UndoCommandList m_commands;
};

// The document, its history and command makers, shared by the table and the
// single tests.
struct Harness
{
    std::unique_ptr<AddCommand> Add(int amount, const char* text)
    {
        return std::make_unique<AddCommand>(document, amount, QString::fromUtf8(text));
    }
    std::unique_ptr<MergingAddCommand> Merging(int amount, const char* text)
    {
        return std::make_unique<MergingAddCommand>(document, amount, QString::fromUtf8(text));
    }
    std::unique_ptr<GroupCommand> Group(const char* text, bool record = true)
    {
        return std::make_unique<GroupCommand>(document, QString::fromUtf8(text), record);
    }

    Document document;
    UndoSystem undo;
};

class UndoSystemTest : public testing::Test, public Harness
{
};

struct State
{
    int value;
    bool canUndo;
    bool canRedo;
    const char* nextUndoText;
    const char* nextRedoText;
};

struct Case
{
    const char* name;
    std::function<void(Harness&, UndoSystem&)> steps;
    State expected;
};

struct TableRun : Harness
{
    void Run(const Case& c)
    {
        c.steps(*this, undo);
        EXPECT_EQ(document.value, c.expected.value) << c.name;
        EXPECT_EQ(undo.canUndo(), c.expected.canUndo) << c.name;
        EXPECT_EQ(undo.canRedo(), c.expected.canRedo) << c.name;
        EXPECT_EQ(undo.nextUndoText(), QString::fromUtf8(c.expected.nextUndoText)) << c.name;
        EXPECT_EQ(undo.nextRedoText(), QString::fromUtf8(c.expected.nextRedoText)) << c.name;
    }
};

TEST(UndoSystemCasesTest, HistoryFollowsPushMergeBatchSuppressionUndoAndRedo)
{
    const Case cases[] = {
        { "execute two, undo one",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
            },
            { 1, true, true, "A", "B" } },
        { "undo then redo",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
                u.undo();
                u.redo();
            },
            { 1, true, true, "A", "B" } },
        { "a new command after undos drops the redo stack",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.executeCommand(t.Add(4, "C"));
                u.undo();
                u.undo();
                u.executeCommand(t.Add(8, "D"));
            },
            { 9, true, false, "D", "" } },
        { "pushCommand records a change already made",
            [](Harness& t, UndoSystem& u) {
                t.document.value += 5;
                u.pushCommand(t.Add(5, "Drag"));
                u.undo();
            },
            { 0, false, true, "", "Drag" } },
        { "a merge after an undo leaves the absorbing command alone",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Merging(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
                u.executeCommand(t.Merging(4, "C"));
            },
            { 5, true, false, "A", "" } },
        { "merged commands are undone together",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Merging(1, "Type"));
                u.executeCommand(t.Merging(2, "Type"));
                u.executeCommand(t.Merging(4, "Type"));
                u.undo();
            },
            { 0, false, true, "", "Type" } },
        { "a command that fails to execute changes nothing",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(std::make_unique<AddCommand>(t.document, 2, "Bad", false));
            },
            { 1, true, false, "A", "" } },
        { "commands are executed but not recorded while suppressed",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.undo();
                auto outer = u.SuppressRecording();
                {
                    auto inner = u.SuppressRecording();
                    u.executeCommand(t.Add(2, "Hidden"));
                }
                u.pushCommand(t.Add(0, "Hidden too"));
            },
            { 2, false, true, "", "A" } },
        { "recording resumes when the last guard ends",
            [](Harness& t, UndoSystem& u) {
                {
                    auto guard = u.SuppressRecording();
                }
                u.executeCommand(t.Add(1, "A"));
            },
            { 1, true, false, "A", "" } },
        { "a recorded batch is one step",
            [](Harness& t, UndoSystem& u) {
                u.beginBatch(t.Group("Group"));
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                EXPECT_TRUE(u.endBatch());
            },
            { 3, true, false, "Group", "" } },
        { "a recorded batch is undone and redone whole",
            [](Harness& t, UndoSystem& u) {
                u.beginBatch(t.Group("Group"));
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.endBatch();
                u.undo();
                EXPECT_EQ(t.document.value, 0);
                u.redo();
            },
            { 3, true, false, "Group", "" } },
        { "an open empty batch offers itself to undo",
            [](Harness& t, UndoSystem& u) { u.beginBatch(t.Group("Group")); },
            { 0, true, false, "Group", "" } },
        { "a nested batch becomes one command of the outer batch",
            [](Harness& t, UndoSystem& u) {
                u.beginBatch(t.Group("Outer"));
                u.executeCommand(t.Add(1, "A"));
                u.beginBatch(t.Group("Inner"));
                u.executeCommand(t.Add(2, "B"));
                u.executeCommand(t.Add(4, "C"));
                EXPECT_TRUE(u.endBatch());
                EXPECT_EQ(u.nextUndoText(), "Inner");
                u.executeCommand(t.Add(8, "D"));
                EXPECT_TRUE(u.endBatch());
                u.undo();
            },
            { 0, false, true, "", "Outer" } },
        { "a batch that is not recorded keeps its effects but no history",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
                u.beginBatch(t.Group("Group", /*record=*/false));
                u.executeCommand(t.Add(4, "C"));
                EXPECT_FALSE(u.endBatch());
            },
            { 5, true, false, "A", "" } },
        { "undo inside a batch takes back its last command and keeps it open",
            [](Harness& t, UndoSystem& u) {
                u.beginBatch(t.Group("Group"));
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
            },
            { 1, true, true, "A", "B" } },
        { "redo inside a batch returns the command to the open batch",
            [](Harness& t, UndoSystem& u) {
                u.beginBatch(t.Group("Group"));
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
                u.redo();
                EXPECT_EQ(u.nextUndoText(), "B");
                EXPECT_TRUE(u.endBatch());
                u.undo();
            },
            { 0, false, true, "", "Group" } },
        { "undo of an empty batch cancels it and clears the redo stack",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.undo();
                auto group = t.Group("Group");
                GroupCommand* batch = group.get();
                u.beginBatch(std::move(group));
                EXPECT_EQ(batch->executions, 1);
                u.undo();
                EXPECT_EQ(t.document.liveCommands, 0) << "the batch is destroyed";
            },
            { 0, false, false, "", "" } },
        { "undo and redo with nothing to do change nothing",
            [](Harness&, UndoSystem& u) {
                u.undo();
                u.redo();
            },
            { 0, false, false, "", "" } },
        { "clear forgets everything without reverting",
            [](Harness& t, UndoSystem& u) {
                u.executeCommand(t.Add(1, "A"));
                u.executeCommand(t.Add(2, "B"));
                u.undo();
                u.beginBatch(t.Group("Group"));
                u.executeCommand(t.Add(4, "C"));
                u.clear();
                EXPECT_EQ(t.document.liveCommands, 0);
            },
            { 5, false, false, "", "" } },
    };
    for (const Case& c : cases) {
        TableRun run;
        run.Run(c);
    }
}

TEST_F(UndoSystemTest, ChangeSignalsFireOnlyWhenTheirValueChanges)
{
    QSignalSpy canUndo(&undo, &UndoSystem::canUndoChanged);
    QSignalSpy canRedo(&undo, &UndoSystem::canRedoChanged);
    QSignalSpy undoText(&undo, &UndoSystem::nextUndoTextChanged);
    QSignalSpy redoText(&undo, &UndoSystem::nextRedoTextChanged);

    undo.undo();
    undo.executeCommand(Add(1, "Move"));
    undo.executeCommand(Add(1, "Move"));
    undo.undo();

    EXPECT_EQ(canUndo.count(), 1);
    EXPECT_EQ(undoText.count(), 1);
    EXPECT_EQ(canRedo.count(), 1);
    EXPECT_EQ(redoText.count(), 1);
}

TEST_F(UndoSystemTest, SuppressedCommandsAreDestroyedSilently)
{
    QSignalSpy canUndo(&undo, &UndoSystem::canUndoChanged);
    {
        auto guard = undo.SuppressRecording();
        EXPECT_TRUE(undo.IsRecordingSuppressed());
        undo.executeCommand(Add(1, "A"));
    }
    EXPECT_FALSE(undo.IsRecordingSuppressed());
    EXPECT_EQ(document.value, 1);
    EXPECT_EQ(document.liveCommands, 0);
    EXPECT_EQ(canUndo.count(), 0);
}

TEST_F(UndoSystemTest, BatchNotRecordedDestroysItsCommands)
{
    undo.beginBatch(Group("Group", /*record=*/false));
    undo.executeCommand(Add(1, "A"));
    undo.executeCommand(Add(2, "B"));
    undo.endBatch();
    EXPECT_EQ(document.liveCommands, 0);
    EXPECT_EQ(document.value, 3);
}

// Ctrl+Z during a drag: the drag's batch is still empty and its owner ends it
// when the mouse is released.
TEST_F(UndoSystemTest, UndoInAnEmptyBatchCancelsItAndTheOwnersEndBatchStaysValid)
{
    QSignalSpy cancelled(&undo, &UndoSystem::batchCancelled);
    undo.executeCommand(Add(1, "Before"));
    undo.beginBatch(Group("Drag"));

    undo.undo();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(undo.canUndo());
    undo.executeCommand(Add(2, "During"));

    EXPECT_FALSE(undo.endBatch());
    EXPECT_EQ(document.value, 3) << "what ran after the cancel stays";
    EXPECT_EQ(document.liveCommands, 1) << "only the command before the batch is recorded";
    EXPECT_EQ(undo.nextUndoText(), QStringLiteral("Before"));
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    EXPECT_EQ(document.value, 2);
}

TEST_F(UndoSystemTest, UndoInAnEmptyInnerBatchLeavesTheOuterBatchRecordable)
{
    undo.beginBatch(Group("Outer"));
    undo.executeCommand(Add(1, "A"));
    undo.beginBatch(Group("Inner"));
    undo.undo();
    EXPECT_FALSE(undo.endBatch());
    EXPECT_TRUE(undo.endBatch());
    EXPECT_EQ(undo.nextUndoText(), QStringLiteral("Outer"));
    undo.undo();
    EXPECT_EQ(document.value, 0);
}

TEST_F(UndoSystemTest, ClearWithOpenBatchesCancelsThemOnce)
{
    QSignalSpy cancelled(&undo, &UndoSystem::batchCancelled);
    undo.beginBatch(Group("Outer"));
    undo.beginBatch(Group("Inner"));
    undo.clear();
    undo.clear();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoSystemTest, FailedExecutionIsLoggedWithTheCommandId)
{
    oqk::test::ScopedLogCapture log;
    undo.executeCommand(std::make_unique<AddCommand>(document, 2, "Bad", false));
    EXPECT_TRUE(log.Contains(logging::LOGGING_WARNING,
        "Rejecting command that failed to execute: Orvo::(anonymous namespace)::AddCommand"));
    EXPECT_EQ(document.liveCommands, 0);
}

TEST_F(UndoSystemTest, EmptyUndoAndRedoWriteVerboseLines)
{
    oqk::test::ScopedLogCapture log;
    logging::SetMinLogLevel(-2);
    undo.undo();
    undo.redo();
    EXPECT_TRUE(log.Contains(-2, "UndoSystem: undo stack is empty"));
    EXPECT_TRUE(log.Contains(-2, "UndoSystem: redo stack is empty"));
}

TEST_F(UndoSystemTest, UndoAndRedoAreRecordedAsInteractions)
{
    std::vector<QJsonObject> records;
    SetInteractionObserverForTesting(base::BindRepeating(
        [](std::vector<QJsonObject>* out, const QJsonObject& record) { out->push_back(record); },
        &records));
    undo.executeCommand(Add(1, "A"));
    undo.undo();
    undo.redo();
    undo.beginBatch(Group("Group"));
    undo.undo();
    SetInteractionObserverForTesting({});

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["name"].toString(), "undoAction");
    EXPECT_EQ(records[0]["details"].toObject()["commandId"].toString(),
        "Orvo::(anonymous namespace)::AddCommand");
    EXPECT_EQ(records[1]["name"].toString(), "redoAction");
    EXPECT_EQ(records[2]["details"].toObject()["commandId"].toString(), "GroupCommand");
    EXPECT_EQ(records[0]["timestamp"].toString().size(), 19);
}

TEST_F(UndoSystemTest, CorruptionIsReportedAndTheHistoryStillMoves)
{
    struct Report
    {
        streamcore::Error::Severity severity;
        std::string message;
        std::optional<base::Value> extra;
    };
    std::vector<Report> reports;
    streamcore::crashpad::SetErrorReportObserverForTesting(base::BindRepeating(
        [](std::vector<Report>* out, streamcore::Error::Severity severity, std::string_view message,
            const std::optional<base::Value>& extra) {
            out->push_back({ severity, std::string(message),
                extra ? std::optional<base::Value>(extra->Clone()) : std::nullopt });
        },
        &reports));
    auto command = std::make_unique<LostTargetCommand>(document, 1, "Lost");
    LostTargetCommand* lost = command.get();
    undo.executeCommand(std::move(command));

    undo.undo();
    streamcore::crashpad::SetErrorReportObserverForTesting({});

    EXPECT_TRUE(lost->isCorrupted());
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.nextRedoText(), "Lost");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, streamcore::Error::Severity::kCritical);
    EXPECT_EQ(reports[0].message, "Undo stack corruption detected.");
    ASSERT_TRUE(reports[0].extra && reports[0].extra->is_dict());
    const std::string* id = reports[0].extra->GetDict().FindString("undoCommand");
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, "LostTargetCommand");
}

TEST_F(UndoSystemTest, CommandFamilyAnswersByTypeIdentifier)
{
    auto merging = Merging(1, "A");
    auto group = Group("G");
    EXPECT_EQ(merging->typeId(), MergingAddCommand::kRttiTypeId);
    EXPECT_TRUE(merging->isById(UndoCommand::kRttiTypeId));
    EXPECT_TRUE(group->isById(UndoBatchCommand::kRttiTypeId));
    EXPECT_TRUE(group->isById(0xF6DF0F36));
    EXPECT_EQ(UndoBatchCommand::kRttiTypeId, 0xA2C4193Cu);
    EXPECT_EQ(oqk::rtti::cast<UndoBatchCommand>(group.get()), group.get());
    EXPECT_EQ(oqk::rtti::cast<UndoBatchCommand>(merging.get()), nullptr);
    EXPECT_FALSE(group->mergeWith(merging.get()));
}

using UndoSystemDeathTest = UndoSystemTest;

TEST_F(UndoSystemDeathTest, EndBatchWithoutBeginStopsTheProcess)
{
    EXPECT_DEATH(
        undo.endBatch(), "UndoSystem::endBatch called without prior UndoSystem::beginBatch call.");
}

TEST_F(UndoSystemDeathTest, NullCommandsStopTheProcess)
{
    EXPECT_DEATH(undo.executeCommand(nullptr), "Check failed: command");
    EXPECT_DEATH(undo.pushCommand(nullptr), "Check failed: command");
}

} // namespace
} // namespace Orvo
