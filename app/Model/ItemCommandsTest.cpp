// Copyright Orvo Studio authors.
// The editing operations of items as undoable steps, and view creation.

#include <functional>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <gtest/gtest.h>

#include "Core/UndoSystem.h"
#include "Model/Item.h"
#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

class ItemCommandsTest : public test::ModelTest
{
protected:
    ItemCommandsTest()
    {
        m_item = new Item();
        m_item->setName(QStringLiteral("Camera"));
    }
    ~ItemCommandsTest() override { m_item->destroySoon(); }

    base::Value::Dict stored() const
    {
        base::Value::Dict dict;
        m_item->storeTo(dict, /*withId=*/true);
        return dict;
    }

    Item* m_item;
};

TEST_F(ItemCommandsTest, MoveResizeAndRotateAreEachOneUndoableStep)
{
    struct Case
    {
        const char* description;
        std::function<void(Item&)> change;
    };
    const Case cases[] = {
        { "Move",
            [](Item& item) {
                item.setPosition({ 40, -8 });
            } },
        { "Resize",
            [](Item& item) {
                item.setSize({ 300, 120 });
                item.setPosition({ 5, 5 });
            } },
        { "Rotate", [](Item& item) { item.setRotation(33); } },
    };
    m_item->initializeImplicitSize(640, 480);
    m_item->setSize({ 100, 80 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const base::Value::Dict before = stored();
        std::unique_ptr<UndoCommand> step
            = Object::CreateMementoUndoCommand(m_item, QString::fromLatin1(c.description));
        c.change(*m_item);
        const base::Value::Dict after = stored();
        m_undoSystem.executeCommand(std::move(step));

        m_undoSystem.undo();
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(m_undoSystem.canUndo()) << "one step";
        m_undoSystem.redo();
        EXPECT_EQ(stored(), after);
        m_undoSystem.clear();
    }
}

TEST_F(ItemCommandsTest, FlipsNegateTheScaleAndMirrorTheCropAndUndoBack)
{
    struct Case
    {
        bool vertical;
        double scale;
        double offset;
    };
    for (const Case c : { Case { false, 0.5, 30 }, Case { true, 2, 0 }, Case { false, -1, -4 } }) {
        SCOPED_TRACE(c.vertical);
        m_item->initializeImplicitSize(1920, 1080);
        m_item->setFitmentMode(Item::FitmentMode::Stretch);
        std::invoke(c.vertical ? &Item::setScaleY : &Item::setScaleX, m_item, c.scale);
        std::invoke(c.vertical ? &Item::setOffsetY : &Item::setOffsetX, m_item, c.offset);
        const base::Value::Dict before = stored();

        c.vertical ? m_item->flipVertically() : m_item->flipHorizontally();
        EXPECT_EQ(c.vertical ? m_item->scaleY() : m_item->scaleX(), -c.scale);
        EXPECT_EQ(c.vertical ? m_item->offsetY() : m_item->offsetX(), -c.offset);
        EXPECT_EQ(m_undoSystem.nextUndoText(),
            c.vertical ? QStringLiteral("Flip vertically") : QStringLiteral("Flip horizontally"));
        m_undoSystem.undo();
        EXPECT_EQ(stored(), before);
        m_undoSystem.clear();
    }
}

TEST_F(ItemCommandsTest, FlipWithoutImplicitSizeDoesNothingAndRecordsNothing)
{
    m_item->initializeImplicitSize(0, 1080);
    m_item->flipHorizontally();
    EXPECT_EQ(m_item->scaleX(), 1.0);
    EXPECT_FALSE(m_undoSystem.canUndo());
}

TEST_F(ItemCommandsTest, UndoingAFlipAfterTheContentLostItsHeightFlipsTheReadableScale)
{
    m_item->initializeImplicitSize(1920, 1080);
    m_item->flipVertically();
    EXPECT_EQ(m_item->scaleY(), -1.0);
    m_item->setImplicitHeight(0);
    m_undoSystem.undo();
    m_item->setImplicitHeight(1080);
    EXPECT_EQ(m_item->scaleY(), -1.0) << "readable 1 became -1";
}

TEST_F(ItemCommandsTest, ResetTransformRestoresTheContentSizeInOneStep)
{
    m_item->initializeImplicitSize(640, 480);
    m_item->setFitmentMode(Item::FitmentMode::Stretch);
    m_item->setPosition({ 10, 20 });
    m_item->setSize({ 100, 100 });
    m_item->setRotation(45);
    m_item->setRadii(CornerRadii(10));
    m_item->setScaleX(-2);
    m_item->setScaleY(3);
    const base::Value::Dict before = stored();

    m_item->resetTransform();
    EXPECT_EQ(m_item->rotation(), 0.0);
    EXPECT_TRUE(m_item->radii().isZero());
    EXPECT_EQ(m_item->scaleX(), 1.0);
    EXPECT_EQ(m_item->scaleY(), 1.0);
    EXPECT_EQ(m_item->size(), QSizeF(640, 480));
    EXPECT_EQ(m_item->position(), QPointF(10, 20));
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Reset transforms"));
    m_undoSystem.undo();
    EXPECT_EQ(stored(), before);
}

TEST_F(ItemCommandsTest, ResetTransformWithoutImplicitSizeKeepsTheSize)
{
    m_item->setSize({ 100, 60 });
    m_item->resetTransform();
    EXPECT_EQ(m_item->size(), QSizeF(100, 60));
}

TEST_F(ItemCommandsTest, ResetCropShowsTheWholeContentWhereItWas)
{
    struct Case
    {
        double scaleX;
        QRectF box;
    };
    for (const Case c : { Case { 1, { 35, 75, 200, 100 } }, Case { -2, { -65, 75, 400, 100 } } }) {
        SCOPED_TRACE(c.scaleX);
        m_item->initializeImplicitSize(200, 100);
        m_item->setFitmentMode(Item::FitmentMode::Stretch);
        m_item->setPosition({ 100, 100 });
        m_item->setSize({ 50, 40 });
        m_item->setScaleX(c.scaleX);
        m_item->setScaleY(1);
        m_item->setOffsetX(10);
        m_item->setOffsetY(5);
        const base::Value::Dict before = stored();

        m_item->resetCrop();
        EXPECT_NEAR(m_item->x(), c.box.x(), 1e-9);
        EXPECT_NEAR(m_item->y(), c.box.y(), 1e-9);
        EXPECT_EQ(m_item->size(), c.box.size());
        EXPECT_EQ(m_item->offsetX(), 0.0);
        EXPECT_EQ(m_item->offsetY(), 0.0);
        EXPECT_EQ(m_item->scaleX(), c.scaleX);
        m_undoSystem.undo();
        EXPECT_EQ(stored(), before);
        m_undoSystem.clear();
    }
}

TEST_F(ItemCommandsTest, ResetCropOfARotatedItemKeepsTheContentCentre)
{
    m_item->initializeImplicitSize(200, 100);
    m_item->setFitmentMode(Item::FitmentMode::Stretch);
    m_item->setPosition({ 100, 100 });
    m_item->setSize({ 50, 40 });
    m_item->setRotation(90);
    m_item->setOffsetX(10);
    // Where the content's centre lies on the canvas before and after.
    const QPointF before = m_item->mapToGlobal(QPointF(25 + 10, 20));
    m_item->resetCrop();
    const QPointF after = m_item->mapToGlobal(QPointF(100, 50));
    EXPECT_NEAR(after.x(), before.x(), 1e-3);
    EXPECT_NEAR(after.y(), before.y(), 1e-3);
}

TEST_F(ItemCommandsTest, ViewsMustBeVisualItems)
{
    QQmlEngine engine;
    QQuickItem parent;
    QQmlComponent visual(&engine);
    visual.setData("import QtQuick\nItem { property int depth: 0 }", QUrl());
    QQuickItem* view
        = Item::createViewInternal(&parent, { { QStringLiteral("depth"), 3 } }, visual);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentItem(), &parent);
    EXPECT_EQ(view->property("depth").toInt(), 3);
    EXPECT_EQ(QQmlEngine::objectOwnership(view), QQmlEngine::CppOwnership);

    QQmlComponent plain(&engine);
    plain.setData("import QtQml\nQtObject {}", QUrl());
    EXPECT_EQ(Item::createViewInternal(&parent, {}, plain), nullptr);
    QQmlComponent broken(&engine);
    broken.setData("import QtQuick\nItem { nonsense: 1 }", QUrl());
    EXPECT_EQ(Item::createViewInternal(&parent, {}, broken), nullptr);
}

} // namespace
} // namespace Orvo
