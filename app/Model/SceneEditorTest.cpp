// Copyright Orvo Studio authors.
#include "Model/SceneEditor.h"

#include <memory>

#include <QtCore/QItemSelection>
#include <QtTest/QSignalSpy>

#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

class SceneEditorTest : public test::PluginTest
{
protected:
    SceneEditorTest() { m_editor.setScene(&m_scene); }

    SceneObject* AddLayer(QRectF frame, double rotation = 0)
    {
        SceneObject* layer = AddRectangle(m_scene, frame);
        layer->setRotation(rotation);
        return layer;
    }

    void Select(const QList<SceneObject*>& layers)
    {
        QItemSelection selection;
        for (SceneObject* layer : layers) {
            const QModelIndex index = m_scene.layers()->indexOf(layer);
            selection.select(index, index);
        }
        m_scene.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : m_scene.selectionModel()->selectedIndexes())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    Scene m_scene { base::UnguessableToken::Create() };
    SceneEditor m_editor;
};

TEST_F(SceneEditorTest, WithoutASelectionTheBoxIsEmptyAndNothingIsResizable)
{
    AddLayer(QRectF(10, 10, 100, 50));
    EXPECT_EQ(m_editor.boundingBox(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(m_editor.boundingBoxRotation(), 0);
    EXPECT_TRUE(m_editor.selectionUniformlyRotated());
    EXPECT_FALSE(m_editor.isSelectionResizable());
    EXPECT_EQ(m_editor.selectedUnlockedItem(), nullptr);
}

TEST_F(SceneEditorTest, OneLayerGivesItsOwnFrameAndARotationWithinACircle)
{
    SceneObject* layer = AddLayer(QRectF(10, 20, 100, 50), -30);
    QSignalSpy boxes(&m_editor, &SceneEditor::boundingBoxChanged);
    Select({ layer });
    EXPECT_EQ(m_editor.boundingBox(), QRectF(10, 20, 100, 50));
    EXPECT_DOUBLE_EQ(m_editor.boundingBoxRotation(), 330);
    EXPECT_EQ(m_editor.selectedUnlockedItem(), layer);
    EXPECT_TRUE(m_editor.isSelectionResizable());
    EXPECT_EQ(boxes.count(), 1);

    layer->setX(40);
    EXPECT_EQ(m_editor.boundingBox(), QRectF(40, 20, 100, 50));
}

TEST_F(SceneEditorTest, TheTurnedBoxOfTwoLayersContainsOnlyWhatItCovers)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 100, 100), 45);
    SceneObject* b = AddLayer(QRectF(200, 0, 100, 100), 45);
    Select({ a, b });
    EXPECT_DOUBLE_EQ(m_editor.boundingBoxRotation(), 45);
    EXPECT_TRUE(m_editor.selectionUniformlyRotated());
    EXPECT_TRUE(m_editor.boundingBoxContains(QPointF(50, 50)));
    EXPECT_TRUE(m_editor.boundingBoxContains(QPointF(250, 50)));
    // Inside the axis-aligned union, outside the turned box.
    EXPECT_FALSE(m_editor.boundingBoxContains(QPointF(0, 120)));
}

TEST_F(SceneEditorTest, MixedRotationsGiveTheUnturnedUnionAndNoResize)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 100, 100), 45);
    SceneObject* b = AddLayer(QRectF(200, 0, 100, 100), 45.001);
    Select({ a, b });
    EXPECT_EQ(m_editor.boundingBoxRotation(), 0);
    EXPECT_FALSE(m_editor.selectionUniformlyRotated());
    EXPECT_FALSE(m_editor.isSelectionResizable());
    EXPECT_EQ(m_editor.boundingBox(), a->boundingBox().united(b->boundingBox()));
}

TEST_F(SceneEditorTest, ALockedLayerIsSelectedButNotManipulated)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* b = AddLayer(QRectF(20, 0, 10, 10));
    Select({ a, b });
    ASSERT_EQ(m_editor.selectedUnlockedItems().size(), 2);
    a->setLocked(true);
    EXPECT_EQ(m_editor.selectedItems().size(), 2);
    EXPECT_EQ(m_editor.selectedUnlockedItems(), QList<Item*>({ b }));
    EXPECT_EQ(m_editor.boundingBox(), QRectF(20, 0, 10, 10));
}

TEST_F(SceneEditorTest, TheHoveredLayerWidensThePotentialBox)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* b = AddLayer(QRectF(90, 90, 10, 10));
    Select({ a });
    const QModelIndex hovered = m_scene.layers()->indexOf(b);
    m_scene.hoverSelectionModel()->select(hovered, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(m_editor.hoveredItem(), b);
    EXPECT_EQ(m_editor.boundingBox(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(m_editor.potentialBoundingBox(), QRectF(0, 0, 100, 100));
}

TEST_F(SceneEditorTest, ScaleIsClampedAndTinyChangesAreIgnored)
{
    struct Case
    {
        double from;
        double to;
        double expected;
        int emitted;
    };
    const Case cases[] = {
        { 1, 0.01, 0.02, 1 },
        { 1, 10, 8, 1 },
        { 1, 1.0001, 1, 0 },
        { 8, 8.5, 8, 1 },
    };
    for (const Case& c : cases) {
        m_editor.setScale(c.from);
        QSignalSpy changes(&m_editor, &SceneEditor::scaleChanged);
        m_editor.setScale(c.to);
        EXPECT_DOUBLE_EQ(m_editor.scale(), c.expected) << c.from << " -> " << c.to;
        EXPECT_EQ(changes.count(), c.emitted) << c.from << " -> " << c.to;
    }
}

TEST_F(SceneEditorTest, TheRubberBandSelectsRunsOfRowsItMeets)
{
    AddLayer(QRectF(0, 0, 10, 10));
    AddLayer(QRectF(20, 0, 10, 10));
    AddLayer(QRectF(500, 500, 10, 10));
    AddLayer(QRectF(40, 0, 10, 10));
    m_editor.updateSelectionBox(QRectF(5, 5, 40, 1), 0, QVariant());
    EXPECT_EQ(SelectedRows(), QList<int>({ 0, 1, 3 }));
    // The same band again changes nothing and announces nothing.
    QSignalSpy changes(m_scene.selectionModel(), &QItemSelectionModel::selectionChanged);
    m_editor.updateSelectionBox(QRectF(5, 5, 40, 1), 0, QVariant());
    EXPECT_EQ(changes.count(), 0);

    // A band the size of a click still meets what lies under it.
    m_editor.updateSelectionBox(QRectF(505, 505, 0, 0), 0, QVariant());
    EXPECT_EQ(SelectedRows(), QList<int>({ 2 }));
}

TEST_F(SceneEditorTest, TheRubberBandSkipsLockedAndHiddenLayers)
{
    AddLayer(QRectF(0, 0, 10, 10))->setLocked(true);
    AddLayer(QRectF(20, 0, 10, 10))->setVisible(false);
    AddLayer(QRectF(40, 0, 10, 10));
    m_editor.updateSelectionBox(QRectF(0, 0, 100, 100), 0, QVariant());
    EXPECT_EQ(SelectedRows(), QList<int>({ 2 }));
}

TEST_F(SceneEditorTest, ShiftTogglesTheBandAgainstTheSelectionAtTheStart)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* b = AddLayer(QRectF(20, 0, 10, 10));
    AddLayer(QRectF(40, 0, 10, 10));
    Select({ a, b });
    const QItemSelection original = m_scene.selectionModel()->selection();
    const QRectF band(25, 5, 20, 1);
    m_editor.updateSelectionBox(band, Qt::ShiftModifier, QVariant::fromValue(original));
    EXPECT_EQ(SelectedRows(), QList<int>({ 0, 2 }));
    m_editor.updateSelectionBox(band, 0, QVariant::fromValue(original));
    EXPECT_EQ(SelectedRows(), QList<int>({ 0, 1, 2 }));
}

TEST_F(SceneEditorTest, AnAppliedCropIsOneUndoStepAndACancelledOneLeavesNothing)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 100, 100));
    Select({ layer });
    QSignalSpy targets(&m_editor, &SceneEditor::croppingTargetChanged);

    m_editor.enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    EXPECT_EQ(m_editor.cropMode(), SceneEditor::CropMode::Crop);
    EXPECT_FALSE(layer->clip());
    layer->setWidth(60);
    m_editor.applyCrop();
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_EQ(m_editor.cropMode(), SceneEditor::CropMode::None);
    EXPECT_TRUE(layer->clip());
    EXPECT_EQ(targets.count(), 2);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Crop"));
    m_undoSystem.undo();
    EXPECT_EQ(layer->width(), 100);

    m_editor.enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    layer->setWidth(30);
    m_editor.cancelCrop();
    EXPECT_EQ(layer->width(), 100);
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
}

TEST_F(SceneEditorTest, ACropNeedsTheOnlySelectedUnlockedLayerAndEndsWhenItIsNoLonger)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 100, 100));
    SceneObject* b = AddLayer(QRectF(200, 0, 100, 100));
    Select({ a, b });
    m_editor.enterCroppingMode(a, SceneEditor::CropMode::Crop);
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);

    Select({ a });
    m_editor.enterCroppingMode(a, SceneEditor::CropMode::QuickCrop);
    ASSERT_EQ(m_editor.croppingTarget(), a);
    EXPECT_TRUE(a->clip());
    Select({ b });
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_EQ(m_editor.cropMode(), SceneEditor::CropMode::None);
}

TEST_F(SceneEditorTest, UndoOrAClearedHistoryDuringACropEndsIt)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 100, 100));
    Select({ layer });

    m_editor.enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    m_undoSystem.undo();
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_EQ(m_editor.cropMode(), SceneEditor::CropMode::None);

    m_editor.enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    layer->setWidth(50);
    m_undoSystem.clear();
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_FALSE(m_undoSystem.canUndo());
    // A later crop works on the cleared history.
    m_editor.enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    m_editor.applyCrop();
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Crop"));
}

TEST_F(SceneEditorTest, AnEditorDestroyedMidCropClosesItsUndoBatch)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 100, 100));
    Select({ layer });
    auto editor = std::make_unique<SceneEditor>();
    editor->setScene(&m_scene);
    editor->enterCroppingMode(layer, SceneEditor::CropMode::Crop);
    ASSERT_EQ(editor->croppingTarget(), layer);
    layer->setWidth(70);
    editor.reset();
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Crop"));
    m_undoSystem.undo();
    EXPECT_EQ(layer->width(), 100);
}

} // namespace
} // namespace Orvo
