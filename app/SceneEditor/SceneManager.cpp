// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include <cmath>
#include <numbers>

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>

#include "Model/SceneObject.h"
#include "Model/GroupSceneObject.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "SceneEditor/ChangeItemSizeCommand.h"
#include "SceneEditor/CropItemCommand.h"
#include "SceneEditor/RotateItemsCommand.h"
#include "SceneEditor/SceneManagerSupport.h"
#include "SceneEditor/SnappingInfo.h"
#include "SceneEditor/TranslateItemsCommand.h"
#include "absl/cleanup/cleanup.h"
#include "base/check.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"
#include "oqk/qt/geometry.h"

namespace Orvo {

using namespace scene_manager;

// static
SceneManager* SceneManager::Get()
{
    // Native code may reach it before any engine does; it lives until the
    // process ends.
    static SceneManager* const instance = [] {
        auto* created = new SceneManager();
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return instance;
}

// static
SceneManager* SceneManager::create(QQmlEngine*, QJSEngine*) { return Get(); }

SceneManager::SceneManager()
    : QObject(nullptr)
{
}

SceneManager::~SceneManager() = default;

void SceneManager::setSnappingGuidelines(const SnappingInfo& info)
{
    m_snappingLines.clear();
    m_snappingPoints.clear();
    info.getAlignedSnappingLines(m_snappingLines);
    const auto addPoint = [this](QPointF point) {
        // QPointF's equality is fuzzy.
        if (!m_snappingPoints.contains(point))
            m_snappingPoints.append(point);
    };
    for (const SnapLine& line : m_snappingLines) {
        addPoint(QPointF(line.x1, line.y1));
        addPoint(QPointF(line.x2, line.y2));
    }
    m_snappingLines = SnappingInfo::cullOverdrawnLines(m_snappingLines);
    const base::TimeTicks start = base::TimeTicks::Now();
    emit snappingModelChanged();
    UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES("Orvo.Snapping.SnappingRedrawSnappingGuidelinesMicro",
        base::TimeTicks::Now() - start, base::Microseconds(0), base::Microseconds(66000), 11);
}

void SceneManager::clearSnappingModel()
{
    m_snappingLines.clear();
    m_snappingPoints.clear();
    emit snappingModelChanged();
}

void SceneManager::calculateSnappingBoundaries(SnappingInfo& info)
{
    // After the first snap only lines across it may snap, and the second
    // snap slides along the first line so that the first alignment holds.
    const auto filterPass1 = [](const SnappingInfo& current, const SnappingLine& line) {
        return current.snapped()
            && oqk::areAnglesParallel(
                line.angle(), current.firstSnap().line.angle(), kAngleTolerance);
    };
    const auto filterPass2 = [](const SnappingInfo&, int, const SnappingLine&) { return false; };
    const auto alignCb = [](const SnappingInfo& current, int pointIndex, QPointF delta,
                             const SnappingLine& line) {
        if (!current.snapped())
            return delta;
        const QPointF p = current.maybeSnappedPoints()[pointIndex];
        return oqk::getIntersectionPoint(
                   p, current.firstSnap().line.angle(), p + delta, line.angle())
            - p;
    };
    info.calculateNextSnap(filterPass1, filterPass2, alignCb);
    if (info.snappedAxis() == 1)
        info.calculateNextSnap(filterPass1, filterPass2, alignCb);
}

void SceneManager::translateItems(QList<SceneObject*> dragItems, QList<QPointF> originalPositions,
    double deltaX, double deltaY, bool isCropping)
{
    CHECK_EQ(dragItems.size(), originalPositions.size());
    if (dragItems.isEmpty()) {
        qWarning() << "translateItems: no layers to move.";
        return;
    }
    ScopedPropertyUpdateGroup group;
    QList<oqk::weak_qptr<SceneObject>> layers;
    for (qsizetype i = 0; i < dragItems.size(); ++i) {
        CHECK(dragItems[i]);
        dragItems[i]->setPosition(originalPositions[i] + QPointF(deltaX, deltaY));
        layers.append(oqk::weak_qptr<SceneObject>(dragItems[i]));
    }
    if (!m_translation) {
        m_translation.emplace();
        // Groups keep their box while a drag is under way and recompute it
        // once at its end.
        GroupSceneObject::SetAutoUpdateBoundingBox(false);
    }
    m_translation->layers = std::move(layers);
    m_translation->originalPositions = std::move(originalPositions);
    m_translation->delta = QPointF(deltaX, deltaY);
    m_translation->isCropping = isCropping;
}

void SceneManager::translationSnap(QRectF boundingRect, double boundingRectRotation,
    QList<SceneObject*> dragItems, MovementLock movementLock, bool cropping, int modifiers)
{
    ScopedPropertyUpdateGroup group;
    const double rad = oqk::boundAngleRad(boundingRectRotation * std::numbers::pi / 180);
    QList<QPointF> points = SnappingInfo::GetDefaultSnappingPoints(boundingRect, rad);
    std::vector<SnappingLine> lines = GetSnappingLines(dragItems, rad, cropping);
    const SnappingPreferences prefs = Preferences();
    const bool rotatedSnapping = cropping || prefs.rotatedSnapping;
    if (!rotatedSnapping)
        SnappingInfo::ExcludeSnappingLines(lines, {}, prefs.threshold, false);
    SnappingInfo info(
        boundingRect, rad, std::move(points), std::move(lines), prefs.threshold, rotatedSnapping);
    // A lock is a first snap along the held direction: only lines across
    // it can still snap, and the layers slide along it to reach them.
    if (movementLock == MovementLock::XLock)
        info.setFirstSnap(0, {}, SnappingLine(QPointF(kNaN, kNaN), std::numbers::pi / 2), {});
    else if (movementLock == MovementLock::YLock)
        info.setFirstSnap(0, {}, SnappingLine(QPointF(kNaN, kNaN), 0), {});

    if (!(modifiers & Qt::ControlModifier)) {
        calculateSnappingBoundaries(info);
        if (info.snapped()) {
            for (SceneObject* item : dragItems)
                item->setPosition(QPointF(item->x(), item->y()) + info.snappingDelta());
            if (m_translation)
                m_translation->delta += info.snappingDelta();
        }
    }
    setSnappingGuidelines(info);
}

void SceneManager::realignView(
    Item* dragItem, QRectF originalRect, QPointF originalOffset, QPointF originalScale)
{
    if (!dragItem)
        return;
    HoldContentInPlace(dragItem, originalRect, originalOffset);
    if (m_translation && m_translation->isCropping && !m_translation->hasCropOrigin) {
        m_translation->hasCropOrigin = true;
        m_translation->cropOriginalRect = originalRect;
        m_translation->cropOriginalOffset = originalOffset;
        m_translation->cropOriginalScale = originalScale;
    }
}

void SceneManager::endTranslateItems()
{
    if (!m_translation)
        return;
    GroupSceneObject::SetAutoUpdateBoundingBox(true);
    const TranslateItemsState state = std::move(*m_translation);
    m_translation.reset();

    if (!state.isCropping) {
        TranslateItemsCommand::State command;
        for (qsizetype i = 0; i < state.layers.size(); ++i) {
            SceneObject* layer = state.layers[i].get();
            if (!layer) {
                qWarning() << "endTranslateItems: skipping item that was deleted...";
                continue;
            }
            command.ids.append(layer->id());
            command.originalPositions.append(state.originalPositions[i]);
        }
        command.delta = state.delta;
        if (!command.ids.isEmpty())
            Record(std::make_unique<TranslateItemsCommand>(std::move(command)));
        return;
    }
    SceneObject* target = state.layers.isEmpty() ? nullptr : state.layers.first().get();
    if (!target) {
        qWarning() << "endTranslateItems: skipping crop item was deleted...";
        return;
    }
    if (!state.hasCropOrigin) {
        qWarning() << "endTranslateItems: skipping recording crop undo command, RealignView never "
                      "called...";
        return;
    }
    Record(std::make_unique<CropItemCommand>(target->id(),
        CropItemCommand::Frame {
            state.cropOriginalRect, state.cropOriginalOffset, state.cropOriginalScale },
        CropItemCommand::FrameOf(*target)));
}


std::vector<oqk::ScopedConnection> SceneManager::WatchDestruction(QList<SceneObject*>& layers)
{
    // The list lives in a record held in std::optional, which never moves
    // while engaged; the watches go with the record.
    std::vector<oqk::ScopedConnection> watches;
    for (qsizetype i = 0; i < layers.size(); ++i) {
        watches.emplace_back(layers[i], &QObject::destroyed, this,
            [&layers, i] { layers[i] = nullptr; });
    }
    return watches;
}

void SceneManager::beginRotateItems(QList<SceneObject*> dragItems)
{
    if (m_rotation) {
        qWarning() << "SceneManager::beginRotateItems called while a rotation transaction is "
                      "already in progress.";
        return;
    }
    RotationTransaction& t = m_rotation.emplace();
    GroupSceneObject::SetAutoUpdateBoundingBox(false);
    t.layers = dragItems;
    for (const SceneObject* layer : dragItems) {
        CHECK(layer);
        t.startRotations.append(layer->rotation());
        t.startPositions.append(layer->position());
    }
    t.destroyWatches = WatchDestruction(t.layers);
}

double SceneManager::rotateItems(double startingRotation, QList<SceneObject*> dragItems,
    QList<qreal> originalRotations, QList<QRectF> originalRects, QPointF rotationOrigin,
    QPointF pressPosition, QPointF currentPosition, Qt::KeyboardModifier modifiers)
{
    ScopedPropertyUpdateGroup group;
    // Measured from the downward axis (x difference first), so a0 - a1 is
    // the clockwise turn on screen.
    const double a0 = std::atan2(
        pressPosition.x() - rotationOrigin.x(), pressPosition.y() - rotationOrigin.y());
    const double a1 = std::atan2(
        currentPosition.x() - rotationOrigin.x(), currentPosition.y() - rotationOrigin.y());
    double delta = oqk::boundAngleRad(a0 - a1) * 180 / std::numbers::pi;
    if (modifiers & Qt::ShiftModifier)
        delta -= std::fmod(startingRotation + delta, 15.0);
    if (dragItems.size() != originalRotations.size() || dragItems.size() != originalRects.size()) {
        qWarning() << "SceneManager::rotateItems has mismatched dragItems / originalRotations "
                      "list lengths";
        return delta;
    }
    const double rad = delta * std::numbers::pi / 180;
    for (qsizetype i = 0; i < dragItems.size(); ++i) {
        SceneObject* layer = dragItems[i];
        if (!layer)
            continue;
        const QPointF c = originalRects[i].center();
        const QPointF turned = rotationOrigin + Rotate(c - rotationOrigin, rad);
        layer->setPosition(originalRects[i].topLeft() + (turned - c));
        layer->setRotation(oqk::boundAngleDeg(originalRotations[i] + delta));
    }
    return delta;
}

void SceneManager::endRotateItems()
{
    if (!m_rotation)
        return;
    GroupSceneObject::SetAutoUpdateBoundingBox(true);
    // The record goes (and its watches with it) when this returns.
    const RotationTransaction& t = *m_rotation;
    const absl::Cleanup close = [this] { m_rotation.reset(); };
    RotateItemsCommand::State state;
    bool anyPresent = false;
    for (const SceneObject* layer : t.layers) {
        anyPresent = anyPresent || layer;
        state.ids.append(layer ? std::optional(layer->id()) : std::nullopt);
        state.newRotations.append(layer ? layer->rotation() : 0);
        state.newPositions.append(layer ? layer->position() : QPointF());
    }
    if (!anyPresent)
        return;
    state.oldRotations = t.startRotations;
    state.oldPositions = t.startPositions;
    Record(std::make_unique<RotateItemsCommand>(std::move(state)));
}

void SceneManager::beginChangeItemSize() { m_sizeChange.emplace(); }

void SceneManager::changeItemSize(SceneObject* item, QSizeF newSize)
{
    CHECK(item);
    if (m_sizeChange && !m_sizeChange->layers.contains(oqk::weak_qptr<SceneObject>(item))) {
        m_sizeChange->layers.append(item);
        m_sizeChange->startRects.append(QRectF(item->x(), item->y(), item->width(), item->height()));
        m_sizeChange->startOffsets.append(QPointF(item->offsetX(), item->offsetY()));
        m_sizeChange->startScales.append(QPointF(item->scaleX(), item->scaleY()));
    }
    const double rotation = item->rotation() * std::numbers::pi / 180;
    const QRectF start(item->x(), item->y(), item->width(), item->height());
    const QPointF startScale(item->scaleX(), item->scaleY());
    const QPointF startOffset(item->offsetX(), item->offsetY());

    QSizeF size = newSize;
    if (item->keepAspectRatio()) {
        const bool grows
            = newSize.width() > start.width() || newSize.height() > start.height();
        size = start.size().scaled(
            newSize, grows ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    }
    item->setSize(size);
    if (item->hasImplicitSize()) {
        const double perWidth = startScale.x() / start.width();
        const double perHeight = startScale.y() / start.height();
        item->setScaleX(std::isnan(perWidth) ? size.width() / item->implicitWidth()
                                             : size.width() * perWidth);
        item->setScaleY(std::isnan(perHeight) ? size.height() / item->implicitHeight()
                                              : size.height() * perHeight);
    }
    const QPointF shift = VisualTopLeft(start, rotation)
        - VisualTopLeft(QRectF(start.topLeft(), size), rotation);
    item->setPosition(start.topLeft() + shift);
    if (item->hasImplicitWidth() && startScale.x() != 0)
        item->setOffsetX(startOffset.x() * item->scaleX() / startScale.x());
    else if (!item->hasImplicitWidth() && start.width() != 0)
        item->setOffsetX(startOffset.x() * size.width() / start.width());
    if (item->hasImplicitHeight() && startScale.y() != 0)
        item->setOffsetY(startOffset.y() * item->scaleY() / startScale.y());
    else if (!item->hasImplicitHeight() && start.height() != 0)
        item->setOffsetY(startOffset.y() * size.height() / start.height());
}

void SceneManager::endChangeItemSize()
{
    CHECK(m_sizeChange) << "endChangeItemSize without beginChangeItemSize.";
    const ChangeItemSizeTransaction t = std::move(*m_sizeChange);
    m_sizeChange.reset();
    QList<base::UnguessableToken> ids;
    ItemSizeFrames before;
    ItemSizeFrames after;
    for (qsizetype i = 0; i < t.layers.size(); ++i) {
        const SceneObject* layer = t.layers[i].get();
        if (!layer)
            continue;
        ids.append(layer->id());
        before.rects.append(t.startRects[i]);
        before.offsets.append(t.startOffsets[i]);
        before.scales.append(t.startScales[i]);
        after.rects.append(QRectF(layer->x(), layer->y(), layer->width(), layer->height()));
        after.offsets.append(QPointF(layer->offsetX(), layer->offsetY()));
        after.scales.append(QPointF(layer->scaleX(), layer->scaleY()));
    }
    if (!ids.isEmpty())
        Record(CreateChangeItemSizeCommand(std::move(ids), std::move(before), std::move(after)));
}


} // namespace Orvo
