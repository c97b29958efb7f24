// Copyright Orvo Studio authors.
#include "Model/SceneEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include <QtCore/QItemSelection>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

#include "Core/UndoSystem.h"
#include "Model/CropBatchCommand.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"

namespace Orvo {
namespace {

// Setting a scale closer than this to the current one is a no-op, so that a
// fit that lands where it already is emits nothing.
constexpr double kScaleEpsilon = 1.0 / 4096.0;

void DisconnectAll(std::vector<QMetaObject::Connection>& connections)
{
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
}

// The layer's rectangle turned by its rotation about its centre.
QPolygonF TurnedRect(const Item& item)
{
    const QRectF rect(item.x(), item.y(), item.width(), item.height());
    const QPointF centre = rect.center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(item.rotation());
    transform.translate(-centre.x(), -centre.y());
    return transform.map(QPolygonF(rect));
}

// Whether two convex polygons (turned rectangles) meet, by separating axes.
// Unlike QPolygonF::intersects it also holds for rectangles of zero width or
// height (a click-sized band, a layer of zero size), whose area is empty.
bool Intersects(const QPolygonF& a, const QPolygonF& b)
{
    std::vector<QPointF> axes;
    for (const QPolygonF* polygon : { &a, &b }) {
        for (qsizetype i = 0; i < polygon->size(); ++i) {
            const QPointF edge = polygon->at((i + 1) % polygon->size()) - polygon->at(i);
            if (edge.isNull())
                continue;
            axes.push_back(edge);
            axes.emplace_back(-edge.y(), edge.x());
        }
    }
    if (axes.empty())
        return a.first() == b.first();
    for (const QPointF& axis : axes) {
        auto project = [&](const QPolygonF& polygon) {
            double lo = std::numeric_limits<double>::max();
            double hi = std::numeric_limits<double>::lowest();
            for (const QPointF& p : polygon) {
                const double d = QPointF::dotProduct(p, axis);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            return std::pair(lo, hi);
        };
        const auto [aLo, aHi] = project(a);
        const auto [bLo, bHi] = project(b);
        if (aHi < bLo || bHi < aLo)
            return false;
    }
    return true;
}

QItemSelection SelectionFromVariant(const QVariant& value)
{
    if (value.canConvert<QItemSelection>())
        return value.value<QItemSelection>();
    QItemSelection selection;
    const QVariantList list = value.toList();
    for (const QVariant& entry : list) {
        if (entry.canConvert<QItemSelectionRange>())
            selection.append(entry.value<QItemSelectionRange>());
        else if (entry.canConvert<QModelIndex>())
            selection.select(entry.value<QModelIndex>(), entry.value<QModelIndex>());
    }
    return selection;
}

} // namespace

SceneEditor::SceneEditor(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("sceneEditor"));
}

SceneEditor::~SceneEditor()
{
    if (m_cropBatchOpen)
        endCropSession(/*keep=*/true);
    DisconnectAll(m_sceneWatches);
    DisconnectAll(m_itemWatches);
    DisconnectAll(m_hoverWatches);
    DisconnectAll(m_cropWatches);
}

Scene* SceneEditor::scene() const { return m_scene.data(); }

void SceneEditor::setScene(Scene* scene)
{
    if (m_scene.data() == scene)
        return;
    m_scene = scene;
    subscribe();
    emit sceneChanged();
}

void SceneEditor::subscribe()
{
    DisconnectAll(m_sceneWatches);
    if (Scene* scene = m_scene.data()) {
        m_sceneWatches.push_back(connect(scene->selectionModel(),
            &QItemSelectionModel::selectionChanged, this, &SceneEditor::refreshSelection));
        m_sceneWatches.push_back(connect(scene->hoverSelectionModel(),
            &QItemSelectionModel::selectionChanged, this, &SceneEditor::refreshHover));
        // Removing a selected layer shrinks the selection without a
        // selectionChanged of the model (Qt's documented behaviour).
        m_sceneWatches.push_back(
            connect(scene->layers(), &QAbstractItemModel::rowsRemoved, this, [this] {
                refreshSelection();
                refreshHover();
            }));
        m_sceneWatches.push_back(connect(scene, &QObject::destroyed, this, [this] {
            DisconnectAll(m_sceneWatches);
            refreshSelection();
            refreshHover();
        }));
    }
    refreshSelection();
    refreshHover();
}

void SceneEditor::refreshSelection()
{
    QList<Item*> selected;
    QList<Item*> unlocked;
    Scene* scene = m_scene.data();
    if (scene) {
        ItemSelectionModel* selection = scene->selectionModel();
        ItemTreeModel* layers = scene->layers();
        for (const QModelIndex& index : selection->selectedIndexes())
            selected.append(layers->get(index));
        const QList<Item*> top = selection->topLevelSortedSelectedItems();
        for (Item* item : selected) {
            if (!item)
                continue;
            if (top.contains(item)) {
                if (!item->isEffectivelyLocked())
                    unlocked.append(item);
                continue;
            }
            for (Item* ancestor : item->ancestors()) {
                if (top.contains(ancestor)) {
                    if (!ancestor->isEffectivelyLocked())
                        unlocked.append(item);
                    break;
                }
            }
        }
    }

    const bool selectedChanged = selected != m_selectedItems;
    const bool unlockedChanged = unlocked != m_selectedUnlockedItems;
    Item* const oldLone = selectedUnlockedItem();
    m_selectedItems = selected;
    m_selectedUnlockedItems = unlocked;

    if (selectedChanged || unlockedChanged) {
        DisconnectAll(m_itemWatches);
        for (Item* item : m_selectedItems) {
            if (!item)
                continue;
            m_itemWatches.push_back(connect(
                item, &Item::isEffectivelyLockedChanged, this, &SceneEditor::refreshSelection));
        }
        for (Item* item : m_selectedUnlockedItems) {
            m_itemWatches.push_back(
                connect(item, &Item::boundingBoxChanged, this, &SceneEditor::refreshBoxes));
            // A layer turned about its centre keeps its axis-aligned box.
            m_itemWatches.push_back(
                connect(item, &Item::rotationChanged, this, &SceneEditor::refreshBoxes));
            m_itemWatches.push_back(connect(item, &QObject::destroyed, this,
                &SceneEditor::refreshSelection, Qt::QueuedConnection));
        }
    }
    if (selectedChanged)
        emit selectedItemsChanged();
    if (unlockedChanged)
        emit selectedUnlockedItemsChanged();
    if (oldLone != selectedUnlockedItem())
        emit selectedUnlockedItemChanged();
    refreshBoxes();

    // A crop lasts only while its layer is the one selected unlocked layer.
    if (m_cropBatchOpen && !passesCropEntry(m_croppingTarget.data()))
        endCropSession(/*keep=*/true);
}

void SceneEditor::refreshHover()
{
    Item* hovered = nullptr;
    if (Scene* scene = m_scene.data()) {
        const QModelIndexList indexes = scene->hoverSelectionModel()->selectedIndexes();
        if (!indexes.isEmpty())
            hovered = scene->layers()->get(indexes.first());
    }
    if (hovered != m_hoveredItem.data()) {
        m_hoveredItem = hovered;
        DisconnectAll(m_hoverWatches);
        if (hovered) {
            m_hoverWatches.push_back(
                connect(hovered, &Item::boundingBoxChanged, this, &SceneEditor::refreshBoxes));
            m_hoverWatches.push_back(
                connect(hovered, &Item::rotationChanged, this, &SceneEditor::refreshBoxes));
        }
        emit hoveredItemChanged();
    }
    refreshBoxes();
}

void SceneEditor::refreshBoxes()
{
    const CommonBox box = BoundingBox(m_selectedUnlockedItems);
    QList<Item*> potential = m_selectedUnlockedItems;
    if (Item* hovered = m_hoveredItem.data(); hovered && !potential.contains(hovered))
        potential.prepend(hovered);
    const CommonBox potentialBox = BoundingBox(potential);
    CHECK(box.rotation >= 0 && box.rotation < 360);
    CHECK(potentialBox.rotation >= 0 && potentialBox.rotation < 360);

    bool resizable = false;
    if (!m_selectedUnlockedItems.isEmpty() && box.uniformlyRotated) {
        resizable = std::any_of(
            m_selectedUnlockedItems.begin(), m_selectedUnlockedItems.end(), [](Item* item) {
                auto* object = qobject_cast<SceneObject*>(item);
                if (!object)
                    return true;
                const SceneObjectSource* source = object->sceneObjectSource();
                return source && source->isResizeable();
            });
    }

    if (box.rect != m_boundingBox) {
        m_boundingBox = box.rect;
        emit boundingBoxChanged();
    }
    if (box.rotation != m_boundingBoxRotation) {
        m_boundingBoxRotation = box.rotation;
        emit boundingBoxRotationChanged();
    }
    if (box.uniformlyRotated != m_selectionUniformlyRotated) {
        m_selectionUniformlyRotated = box.uniformlyRotated;
        emit selectionUniformlyRotatedChanged();
    }
    if (potentialBox.rect != m_potentialBoundingBox) {
        m_potentialBoundingBox = potentialBox.rect;
        emit potentialBoundingBoxChanged();
    }
    if (potentialBox.rotation != m_potentialBoundingBoxRotation) {
        m_potentialBoundingBoxRotation = potentialBox.rotation;
        emit potentialBoundingBoxRotationChanged();
    }
    if (resizable != m_isSelectionResizable) {
        m_isSelectionResizable = resizable;
        emit isSelectionResizableChanged();
    }
}

Item* SceneEditor::hoveredItem() const { return m_hoveredItem.data(); }

SceneObject* SceneEditor::croppingTarget() const { return m_croppingTarget.data(); }

Item* SceneEditor::selectedUnlockedItem() const
{
    return m_selectedItems.size() == 1 ? m_selectedItems.first() : nullptr;
}

void SceneEditor::setSelectionDragActive(bool active)
{
    if (active == m_selectionDragActive)
        return;
    m_selectionDragActive = active;
    emit selectionDragActiveChanged();
}

void SceneEditor::setScale(double scale)
{
    if (std::fabs(m_scale - scale) <= kScaleEpsilon)
        return;
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    emit scaleChanged();
}

bool SceneEditor::boundingBoxContains(QPointF point) const
{
    const QPointF centre = m_boundingBox.center();
    QTransform back;
    back.translate(centre.x(), centre.y());
    back.rotate(-m_boundingBoxRotation);
    back.translate(-centre.x(), -centre.y());
    return m_boundingBox.contains(back.map(point));
}

void SceneEditor::setCropMode(CropMode mode)
{
    if (mode == m_cropMode)
        return;
    m_cropMode = mode;
    emit cropModeChanged();
}

bool SceneEditor::passesCropEntry(const SceneObject* target) const
{
    return target && !target->isEffectivelyLocked() && target->isCroppable()
        && m_selectedUnlockedItems.size() == 1 && m_selectedUnlockedItems.first() == target;
}

void SceneEditor::enterCroppingMode(SceneObject* target, CropMode mode)
{
    if (m_cropBatchOpen || !passesCropEntry(target))
        return;
    UndoSystem* undoSystem = UndoSystem::current();
    if (!undoSystem) {
        LOG(WARNING) << "SceneEditor: no undo system, the crop is not started.";
        return;
    }
    setCropMode(mode);
    // Taken before the session changes the layer, so undo returns to it.
    auto batch = std::make_unique<CropBatchCommand>(*target);
    target->setFitmentMode(Item::FitmentMode::Stretch);
    // A crop shows the whole content; a quick crop keeps the frame's clip.
    target->setClip(mode == CropMode::QuickCrop);
    m_croppingTarget = target;
    m_cropBatchOpen = true;
    m_cropUndoSystem = undoSystem;
    undoSystem->beginBatch(std::move(batch));

    m_cropWatches.push_back(connect(
        target, &SceneObject::isCroppableChanged, this, &SceneEditor::onCropTargetStateChanged));
    m_cropWatches.push_back(connect(
        target, &Item::isEffectivelyLockedChanged, this, &SceneEditor::onCropTargetStateChanged));
    m_cropWatches.push_back(connect(
        target, &Item::hasImplicitSizeChanged, this, &SceneEditor::onCropTargetStateChanged));
    // Both undo of the empty batch and clearing the history announce it
    // while the batch's level still exists, so ending it here is valid.
    m_cropWatches.push_back(connect(
        undoSystem, &UndoSystem::batchCancelled, this, [this] { endCropSession(/*keep=*/false); }));
    // A layer deleted mid-crop leaves the batch to be closed.
    m_cropWatches.push_back(connect(
        target, &QObject::destroyed, this, [this] { endCropSession(/*keep=*/true); },
        Qt::QueuedConnection));
    emit croppingTargetChanged();
}

void SceneEditor::onCropTargetStateChanged()
{
    if (m_cropBatchOpen && !passesCropEntry(m_croppingTarget.data()))
        endCropSession(/*keep=*/false);
}

void SceneEditor::applyCrop()
{
    if (m_cropBatchOpen)
        endCropSession(/*keep=*/true);
}

void SceneEditor::cancelCrop()
{
    if (m_cropBatchOpen)
        endCropSession(/*keep=*/false);
}

void SceneEditor::endCropSession(bool keep)
{
    if (!m_cropBatchOpen)
        return;
    m_cropBatchOpen = false;
    DisconnectAll(m_cropWatches);
    if (SceneObject* target = m_croppingTarget.data(); target && keep)
        target->setClip(true);
    m_croppingTarget = nullptr;
    setCropMode(CropMode::None);
    if (UndoSystem* undoSystem = m_cropUndoSystem.data()) {
        m_cropUndoSystem = nullptr;
        const bool recorded = undoSystem->endBatch();
        if (recorded && !keep)
            undoSystem->undo();
    }
    emit croppingTargetChanged();
}

void SceneEditor::updateSelectionBox(
    QRectF selectionRect, int modifiers, const QVariant& originalSelection)
{
    const base::TimeTicks start = base::TimeTicks::Now();
    if (Scene* scene = m_scene.data()) {
        ItemTreeModel* layers = scene->layers();
        ItemSelectionModel* selectionModel = scene->selectionModel();
        const QPolygonF band(selectionRect);
        QItemSelection selection;
        int top = -1;
        int bottom = -1;
        auto close = [&] {
            if (top < 0)
                return;
            selection.select(layers->index(top, 0), layers->index(bottom, 0));
            top = bottom = -1;
        };
        const int rows = layers->rowCount();
        for (int row = 0; row < rows; ++row) {
            Item* item = layers->get(layers->index(row, 0));
            if (!item || item->isEffectivelyLocked() || !item->isEffectivelyVisible()) {
                close();
                continue;
            }
            if (!Intersects(band, TurnedRect(*item)))
                continue;
            if (top >= 0 && bottom != row - 1)
                close();
            if (top < 0)
                top = row;
            bottom = row;
        }
        close();

        const QItemSelection original = SelectionFromVariant(originalSelection);
        const bool sameModel = std::all_of(original.begin(), original.end(),
            [&](const QItemSelectionRange& range) { return range.model() == layers; });
        if (sameModel) {
            selection.merge(original,
                (modifiers & Qt::ShiftModifier) ? QItemSelectionModel::Toggle
                                                : QItemSelectionModel::Select);
        }
        const QItemSelection corrected = selectionModel->computeCorrectedSelection(selection);
        if (corrected != selectionModel->selection())
            selectionModel->select(corrected, QItemSelectionModel::ClearAndSelect);
    }
    UMA_HISTOGRAM_CUSTOM_TIMES("Orvo.SceneEditor.UpdateSelectionBoxMs",
        base::TimeTicks::Now() - start, base::Milliseconds(1), base::Seconds(10), 50);
}

} // namespace Orvo
