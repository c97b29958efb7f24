// Copyright Orvo Studio authors.
#include "Model/KeyBindingModel.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "SceneEditor/Keybindings/CommandAction.h"
#include "SceneEditor/Keybindings/CommandRegistry.h"
#include "base/json/json_reader.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

class KeyBindingModelTest : public test::ModelTest
{
protected:
    void TearDown() override
    {
        delete CommandRegistry::Get();
        FlushDeferredDeletes();
    }

    static CommandAction* Register(const QString& id, const QString& text)
    {
        auto* command = new CommandAction();
        command->setCommandID(id);
        command->setText(text);
        CommandRegistry::Get()->appendCommand(command);
        return command;
    }

    static base::Value::Dict Parse(const char* json)
    {
        return base::JSONReader::Read(json)->GetDict().Clone();
    }
};

TEST_F(KeyBindingModelTest, ABindingFollowsItsCommandAsItComesAndGoes)
{
    KeyBinding binding;
    QSignalSpy commandChanged(&binding, &KeyBinding::commandChanged);
    binding.setCommandName(QStringLiteral("orvo.copyAction"));
    EXPECT_EQ(binding.command(), nullptr);

    CommandAction* copy = Register(QStringLiteral("orvo.copyAction"), QStringLiteral("Copy"));
    EXPECT_EQ(binding.command(), copy);
    EXPECT_EQ(binding.text(), QStringLiteral("Copy"));
    EXPECT_EQ(commandChanged.count(), 1);

    binding.setCommandName(QStringLiteral("orvo.copyAction"));
    EXPECT_EQ(commandChanged.count(), 1);

    CommandRegistry::Get()->removeCommand(copy);
    EXPECT_EQ(binding.command(), nullptr);
    EXPECT_EQ(binding.text(), QString());
}

TEST_F(KeyBindingModelTest, AnOverrideNeverReachesACommandThatOutlivedItsRegistry)
{
    KeyBindingModel model;
    KeyBinding defaultBinding;
    defaultBinding.setCommandName(QStringLiteral("orvo.copyAction"));
    Register(QStringLiteral("orvo.copyAction"), QStringLiteral("Copy"));
    KeyBinding* override = model.newOverrideKeyBinding(&defaultBinding, QStringLiteral("F7"));
    ASSERT_NE(override->command(), nullptr);

    // The engine's teardown deletes the registry and its commands while the
    // preferences, and their overrides, stay.
    delete CommandRegistry::Get();
    FlushDeferredDeletes();

    EXPECT_EQ(override->command(), nullptr);
}

TEST_F(KeyBindingModelTest, AnOverrideCopiesItsDefaultAndFollowsItsWhenUntilTheDefaultIsGone)
{
    KeyBindingModel model;
    QSignalSpy contentChanged(&model, &KeyBindingModel::contentChanged);
    auto* defaultBinding = new KeyBinding();
    defaultBinding->setCommandName(QStringLiteral("orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"));
    defaultBinding->setShortcut(QStringLiteral("Delete"));
    defaultBinding->setSource(QStringLiteral("System"));
    defaultBinding->setEditable(false);
    defaultBinding->setWhen(false);

    KeyBinding* override = model.newOverrideKeyBinding(defaultBinding, QStringLiteral("Command+G"));
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(contentChanged.count(), 1);
    EXPECT_EQ(override->shortcut(), QStringLiteral("Command+G"));
    EXPECT_EQ(override->commandName(), defaultBinding->commandName());
    EXPECT_EQ(override->source(), QStringLiteral("System"));
    EXPECT_FALSE(override->editable());
    EXPECT_FALSE(override->when());
    defaultBinding->setWhen(true);
    EXPECT_TRUE(override->when());

    delete defaultBinding;
    EXPECT_FALSE(override->when());

    // Stored properties announce a change, the others do not.
    override->setEnabled(false);
    EXPECT_EQ(contentChanged.count(), 2);
    override->setGlobalShortcutError(QStringLiteral("taken"));
    override->setEditable(true);
    EXPECT_EQ(contentChanged.count(), 2);
}

TEST_F(KeyBindingModelTest, NoOverrideWithoutADefault)
{
    KeyBindingModel model;
    EXPECT_EQ(model.newOverrideKeyBinding(nullptr, QStringLiteral("F7")), nullptr);
    EXPECT_EQ(model.count(), 0);
}

TEST_F(KeyBindingModelTest, RestoringSkipsEntriesThatAreNoDictionaryAndKeepsDefaultsForMissingKeys)
{
    KeyBindingModel model;
    base::test::ScopedLogCapture log;
    model.fromDict(Parse(R"({"items": [5, {"command": "orvo.addNewSceneAction"}]})"));

    ASSERT_EQ(model.count(), 1);
    const KeyBinding* binding = model.GetItemAt(0);
    EXPECT_EQ(binding->commandName(), QStringLiteral("orvo.addNewSceneAction"));
    EXPECT_EQ(binding->shortcut(), QString());
    EXPECT_TRUE(binding->enabled());
    EXPECT_FALSE(binding->osGlobal());
    EXPECT_TRUE(log.Contains("Invalid dict in SerializableModel list!"));
    EXPECT_EQ(model.toDict(),
        Parse(R"({"items": [{"command": "orvo.addNewSceneAction", "shortcut": "", "enabled": true,)"
              R"( "osGlobal": false}]})"));
}

} // namespace
} // namespace Orvo
