// Copyright Orvo Studio authors.
#include "Core/UndoCommandValueType.h"

#include <memory>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <gtest/gtest.h>

#include "Core/UndoSystem.h"

namespace Orvo {
namespace {

int g_executions = 0;

class CountingCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(CountingCommand, UndoCommand, 0x7E570101)

public:
    std::string_view commandId() const override { return "CountingCommand"; }
    QString description() const override { return QStringLiteral("Count"); }
    bool execute() override
    {
        ++g_executions;
        return true;
    }
    void revert() override { --g_executions; }
};

UndoCommandValueType MakeValue()
{
    return UndoCommandValueType(std::make_unique<CountingCommand>());
}

// What a model object's factory looks like to QML.
class CommandFactory : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE Orvo::UndoCommandValueType make() const { return MakeValue(); }
    // Takes the value as an argument (a copy) and hands it back.
    Q_INVOKABLE Orvo::UndoCommandValueType pass(Orvo::UndoCommandValueType value) const
    {
        return value;
    }
};

class UndoCommandValueTypeTest : public testing::Test
{
protected:
    void SetUp() override { g_executions = 0; }

    // Destroyed first, so it is never left registered.
    std::unique_ptr<UndoSystem> m_undoSystem;
    UndoSystem& registerUndoSystem()
    {
        m_undoSystem = std::make_unique<UndoSystem>();
        UndoSystem::setCurrent(m_undoSystem.get());
        return *m_undoSystem;
    }
};

TEST_F(UndoCommandValueTypeTest, CopiesTakeTheCommandOutOfTheSource)
{
    UndoCommandValueType source = MakeValue();
    const UndoCommandValueType copy = source;
    EXPECT_FALSE(source.isValid());
    EXPECT_TRUE(copy.isValid());

    UndoCommandValueType assigned;
    assigned = copy;
    EXPECT_FALSE(copy.isValid());
    EXPECT_TRUE(assigned.isValid());

    UndoCommandValueType moved = std::move(assigned);
    EXPECT_FALSE(assigned.isValid()); // NOLINT(bugprone-use-after-move): checked on purpose.
    EXPECT_TRUE(moved.isValid());
}

TEST_F(UndoCommandValueTypeTest, EqualWhenHoldingTheSameCommand)
{
    UndoCommandValueType a = MakeValue();
    UndoCommandValueType b = MakeValue();
    EXPECT_EQ(UndoCommandValueType(), UndoCommandValueType());
    EXPECT_EQ(a, a);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == UndoCommandValueType());
}

TEST_F(UndoCommandValueTypeTest, ExecuteWithoutACurrentUndoSystemKeepsTheCommand)
{
    UndoCommandValueType value = MakeValue();
    value.execute();
    EXPECT_EQ(g_executions, 0);
    EXPECT_TRUE(value.isValid());
}

TEST_F(UndoCommandValueTypeTest, ExecuteHandsTheCommandToTheCurrentUndoSystemOnce)
{
    UndoSystem& undoSystem = registerUndoSystem();
    UndoCommandValueType value = MakeValue();

    value.execute();
    value.execute();

    EXPECT_EQ(g_executions, 1);
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(undoSystem.canUndo());
    EXPECT_EQ(undoSystem.nextUndoText(), "Count");
}

TEST_F(UndoCommandValueTypeTest, ADestroyedUndoSystemIsNoLongerCurrent)
{
    registerUndoSystem();
    m_undoSystem.reset();
    EXPECT_EQ(UndoSystem::current(), nullptr);

    UndoCommandValueType value = MakeValue();
    value.execute();
    EXPECT_TRUE(value.isValid());
}

using UndoCommandValueTypeDeathTest = UndoCommandValueTypeTest;

TEST_F(UndoCommandValueTypeDeathTest, RegisteringASecondUndoSystemStopsTheProcess)
{
    registerUndoSystem();
    UndoSystem other;
    EXPECT_DEATH(UndoSystem::setCurrent(&other), "already current");
}

TEST_F(UndoCommandValueTypeTest, QmlCopiesLeaveTheSourceEmptyAndExecuteOnce)
{
    qmlRegisterModule("Orvo.CoreTest", 1, 0);
    qmlRegisterTypesAndRevisions<UndoCommandValueType>("Orvo.CoreTest", 1);
    UndoSystem& undoSystem = registerUndoSystem();
    CommandFactory factory;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("factory", &factory);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Orvo.CoreTest
        QtObject {
            property undoCommand unused
            property bool unusedValid: unused.isValid
            property bool sourceValidAfterCopy
            property bool copyValid
            function run() {
                const value = factory.make()
                const copy = factory.pass(value)
                sourceValidAfterCopy = value.isValid
                copyValid = copy.isValid
                copy.execute()
                copy.execute()
                value.execute()
            }
        }
    )",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();

    QMetaObject::invokeMethod(root.get(), "run");

    EXPECT_FALSE(root->property("unusedValid").toBool());
    EXPECT_FALSE(root->property("sourceValidAfterCopy").toBool());
    EXPECT_TRUE(root->property("copyValid").toBool());
    EXPECT_EQ(g_executions, 1);
    EXPECT_TRUE(undoSystem.canUndo());
}

} // namespace
} // namespace Orvo

#include "UndoCommandValueTypeTest.moc"
