// Copyright Orvo Studio authors.
#include "CommandRegistry.h"

#include <memory>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "streamcore/platform.h"

namespace Orvo {
namespace {

class CommandRegistryTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        streamcore::SetIsInTestForTesting(true);
        static int argc = 1;
        static char arg0[] = "test";
        static char* argv[] = { arg0, nullptr };
        static QGuiApplication application(argc, argv);
    }

    void TearDown() override
    {
        delete CommandRegistry::Get();
        // Commands leave with deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static CommandAction* MakeCommand(const QString& id)
    {
        auto* command = new CommandAction();
        command->setCommandID(id);
        return command;
    }

    // Loads a document that declares its commands and hands them over in its
    // completion handler, as the main window does.
    std::unique_ptr<QObject> LoadDeclaringDocument(QQmlEngine& engine, const QByteArray& commands)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "import Orvo.SceneEditor.Keybindings\n"
                          "QtObject {\n"
                          "    property list<QtObject> _commands: [" + commands + "]\n"
                          "    Component.onCompleted: {\n"
                          "        while (_commands.length > 0)\n"
                          "            CommandRegistry.commands.push(Array.prototype.shift.call(_commands))\n"
                          "    }\n"
                          "}\n",
            QUrl(QStringLiteral("qrc:/declaring.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }
};

TEST_F(CommandRegistryTest, FindsCommandsByTheirExactIdentifier)
{
    CommandRegistry* registry = CommandRegistry::Get();
    CommandAction* copy = MakeCommand(QStringLiteral("orvo.copyAction"));
    CommandAction* paste = MakeCommand(QStringLiteral("orvo.pasteAction"));
    registry->appendCommand(copy);
    registry->appendCommand(paste);

    EXPECT_EQ(registry->commandCount(), 2);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.copyAction")), copy);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.pasteAction")), paste);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.CopyAction")), nullptr);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.copyAction ")), nullptr);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.unknown")), nullptr);
    // The registry owns them.
    EXPECT_EQ(copy->parent(), registry->commandActionModel());
}

TEST_F(CommandRegistryTest, AnIdentifierWithATrailingBlankIsAnotherIdentifier)
{
    CommandRegistry* registry = CommandRegistry::Get();
    registry->appendCommand(MakeCommand(QStringLiteral("orvo.copyAction")));
    registry->appendCommand(MakeCommand(QStringLiteral("orvo.copyAction ")));
    EXPECT_EQ(registry->commandCount(), 2);
}

TEST_F(CommandRegistryTest, RegisteringAnIdentifierTwiceStopsTheProcess)
{
    EXPECT_DEATH(
        {
            CommandRegistry* registry = CommandRegistry::Get();
            registry->appendCommand(MakeCommand(QStringLiteral("orvo.copyAction")));
            registry->appendCommand(MakeCommand(QStringLiteral("orvo.copyAction")));
        },
        "A command with the id 'orvo.copyAction' was already registered.");
}

TEST_F(CommandRegistryTest, ASecondRegistryOutsideTestsStopsTheProcess)
{
    EXPECT_DEATH(
        {
            streamcore::SetIsInTestForTesting(false);
            CommandRegistry::Get();
            struct SecondRegistry : CommandRegistry
            {
            } second;
        },
        "CommandRegistry should not be initialized twice.");
}

TEST_F(CommandRegistryTest, AnEmptyOrBlankIdentifierStopsTheProcess)
{
    for (const QString& id : { QString(), QStringLiteral(" \t") }) {
        EXPECT_DEATH(CommandRegistry::Get()->appendCommand(MakeCommand(id)),
            "Command must not contain only white space characters.");
    }
}

TEST_F(CommandRegistryTest, ADocumentHandingOverADuplicateStopsTheProcessAtCompletion)
{
    EXPECT_DEATH(
        {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            LoadDeclaringDocument(engine,
                "CommandAction { commandID: \"orvo.screenshot\" },"
                "CommandAction { commandID: \"orvo.screenshot\" }");
        },
        "A command with the id 'orvo.screenshot' was already registered.");
}

TEST_F(CommandRegistryTest, ADocumentHandsItsCommandsOverInOrderAndKeepsNone)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QObject> document = LoadDeclaringDocument(engine,
        "CommandAction { commandID: \"orvo.copyAction\"; text: \"Copy\" },"
        "CommandAction { commandID: \"orvo.pasteAction\"; text: \"Paste\" }");
    ASSERT_TRUE(document);

    CommandRegistry* registry = CommandRegistry::Get();
    ASSERT_EQ(registry->commandCount(), 2);
    EXPECT_EQ(registry->command(0)->commandID(), QStringLiteral("orvo.copyAction"));
    EXPECT_EQ(registry->command(1)->text(), QStringLiteral("Paste"));
    EXPECT_EQ(document->property("_commands").value<QQmlListReference>().count(), 0);
    // The engine never collects a registered command.
    EXPECT_EQ(QQmlEngine::objectOwnership(registry->command(0)), QQmlEngine::CppOwnership);
    // The declaring document can go; the commands stay with the registry.
    document.reset();
    EXPECT_NE(registry->getCommandByName(QStringLiteral("orvo.copyAction")), nullptr);
}

TEST_F(CommandRegistryTest, ReplacingKeepsIdentifiersUnique)
{
    CommandRegistry* registry = CommandRegistry::Get();
    registry->appendCommand(MakeCommand(QStringLiteral("orvo.copyAction")));
    registry->appendCommand(MakeCommand(QStringLiteral("orvo.pasteAction")));

    // The same identifier in its own slot is allowed.
    CommandAction* newCopy = MakeCommand(QStringLiteral("orvo.copyAction"));
    registry->replaceCommand(0, newCopy);
    EXPECT_EQ(registry->getCommandByName(QStringLiteral("orvo.copyAction")), newCopy);
    EXPECT_EQ(registry->commandCount(), 2);

    // Another slot's identifier is not.
    EXPECT_DEATH(registry->replaceCommand(0, MakeCommand(QStringLiteral("orvo.pasteAction"))),
        "A command with the id 'orvo.pasteAction' was already registered.");
}

TEST_F(CommandRegistryTest, RemovedCommandsAreDeletedLater)
{
    CommandRegistry* registry = CommandRegistry::Get();
    QPointer<CommandAction> copy = MakeCommand(QStringLiteral("orvo.copyAction"));
    registry->appendCommand(copy);
    registry->appendCommand(MakeCommand(QStringLiteral("orvo.pasteAction")));
    QSignalSpy changed(registry, &CommandRegistry::commandsChanged);

    // Each removal is announced once: the list's bindings re-evaluate once.
    registry->removeCommand(copy);
    EXPECT_EQ(registry->commandCount(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(copy);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(copy);

    registry->removeLastCommand();
    EXPECT_EQ(registry->commandCount(), 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CommandRegistryTest, TriggerWithArgsShowsTheArgumentsOnlyDuringTheTrigger)
{
    CommandAction command;
    QList<QVariant> seen;
    int runs = 0;
    QObject::connect(&command, &CommandAction::triggered, [&] {
        seen = command.args();
        ++runs;
    });

    command.triggerWithArgs({ 7.5 });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, QList<QVariant>({ 7.5 }));
    EXPECT_TRUE(command.args().isEmpty());

    // Disabled: nothing runs, and the arguments are restored all the same.
    command.setEnabled(false);
    command.triggerWithArgs({ 1, 2 });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(command.args().isEmpty());
}

} // namespace
} // namespace Orvo
