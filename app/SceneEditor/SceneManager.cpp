// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "Core/UndoSystem.h"
#include "absl/cleanup/cleanup.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "Model/UserPrefs.h"
#include "SceneEditor/ChangeItemSizeCommand.h"
#include "SceneEditor/CropItemCommand.h"
#include "SceneEditor/RotateItemsCommand.h"
#include "SceneEditor/ScaleItemsCommand.h"
#include "SceneEditor/SnappingInfo.h"
#include "SceneEditor/TranslateItemsCommand.h"
#include "Session.h"
#include "base/check.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"
#include "oqk/qt/geometry.h"

namespace Orvo {
namespace {

using SnappingLine = SnappingInfo::SnappingLine;
constexpr double kAngleTolerance = 1e-5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = std::numbers::pi / 2;

// Turns `v` clockwise on screen by `angle` radians, as Qt turns an item.
QPointF Rotate(const QPointF& v, double angle) { return oqk::rotateVec2AntiClockwise(v, -angle); }

// The on-screen top-left corner of a frame turned by `rad` about its centre.
QPointF VisualTopLeft(const QRectF& frame, double rad)
{
    return frame.center() + Rotate(QPointF(-frame.width() / 2, -frame.height() / 2), rad);
}

// How far a layer's frame centre moved from `originalRect`'s, in the layer's
// own axes: its content offset takes it back so the content stays put.
void HoldContentInPlace(Item* layer, const QRectF& originalRect, QPointF originalOffset)
{
    const QPointF moved = layer->boundingBox().center() - originalRect.center();
    const QPointF v = Rotate(moved, -layer->rotation() * std::numbers::pi / 180);
    layer->setOffsetX(originalOffset.x() - v.x());
    layer->setOffsetY(originalOffset.y() - v.y());
}

bool IsOnAxis(QPointF origin, QPointF point, double rot)
{
    const double direction = std::atan2(point.y() - origin.y(), point.x() - origin.x());
    return oqk::areAnglesParallel(direction, rot, kAngleTolerance)
        || oqk::areAnglesParallel(direction, rot + kHalfPi, kAngleTolerance);
}

double DirectionFrom(QPointF origin, QPointF point)
{
    return std::atan2(point.y() - origin.y(), point.x() - origin.x());
}

bool SameLine(const SnappingLine& a, const SnappingLine& b, double threshold)
{
    return oqk::areLinesIdentical(
        a.origin(), a.angle(), b.origin(), b.angle(), kAngleTolerance, threshold);
}

// The snap search callbacks of a handle drag. A free-form (corner) drag may
// snap twice, keeping the first alignment; an edge or aspect-kept drag
// carries its direction of movement as the first snap and snaps once more.
struct ScalingCallbacks
{
    double threshold;

    bool filterPass1(const SnappingInfo& info, const SnappingLine& line) const
    {
        if (info.freeFormScaling()) {
            return info.snapped()
                && oqk::areAnglesParallel(line.angle(),
                    info.getFirstLockedAngle(QPointF(kNaN, kNaN)) + kHalfPi, kAngleTolerance);
        }
        return SameLine(line, info.firstSnap().line, threshold);
    }

    bool filterPass2(const SnappingInfo& info, int pointIndex, const SnappingLine& line) const
    {
        if (!info.freeFormScaling() || !info.snapped())
            return false;
        const QPointF o = info.scalingOrigin();
        const double rot = info.rotationRad();
        const SnappingInfo::Snap& first = info.firstSnap();
        const QPointF q0 = info.snappedPoints()[first.pointIndex];
        const QPointF p = info.maybeSnappedPoints()[pointIndex];
        const double alpha0 = DirectionFrom(o, q0);
        const double alpha1 = DirectionFrom(o, p);
        const double l0 = info.getFirstLockedAngle(QPointF(kNaN, kNaN));
        const double l1 = info.getFirstLockedAngle(p);
        const bool q0OnAxis = IsOnAxis(o, q0, rot);
        const bool pOnAxis = IsOnAxis(o, p, rot);
        if (q0OnAxis && oqk::areAnglesParallel(alpha0, alpha1, kAngleTolerance))
            return true;
        if (pOnAxis && oqk::areAnglesParallel(l0, l1, kAngleTolerance))
            return true;
        if (pOnAxis && oqk::isPointOnLine(o, line.origin(), line.angle(), threshold)
            && !oqk::isPointOnLine(p, line.origin(), line.angle(), kAngleTolerance))
            return true;
        if (!q0OnAxis && !oqk::areAnglesParallel(first.line.angle(), rot, kAngleTolerance)
            && !oqk::areAnglesParallel(first.line.angle(), rot + kHalfPi, kAngleTolerance))
            return true;
        if (pointIndex == first.pointIndex && SameLine(line, first.line, threshold))
            return true;
        return oqk::compareAngles(alpha0, alpha1, kAngleTolerance)
            && oqk::compareAngles(line.angle(), first.line.angle(), kAngleTolerance);
    }

    static QPointF align(
        const SnappingInfo& info, int pointIndex, QPointF delta, const SnappingLine& line)
    {
        const QPointF o = info.scalingOrigin();
        const QPointF p = info.maybeSnappedPoints()[pointIndex];
        double direction;
        if (info.freeFormScaling() && info.snapped())
            direction = IsOnAxis(o, p, info.rotationRad()) ? DirectionFrom(o, p)
                                                           : info.firstSnap().line.angle();
        else if (info.freeFormScaling())
            direction = info.getFirstLockedAngle(p);
        else
            direction = info.firstSnap().line.angle();
        // Without a direction (aspect kept) the point moves radially.
        if (std::isnan(direction))
            direction = DirectionFrom(o, p);
        return oqk::getIntersectionPoint(p, direction, p + delta, line.angle()) - p;
    }
};

struct SnappingPreferences
{
    double threshold = UserPrefs::kDefaultSnappingThreshold;
    bool rotatedSnapping = false;
};

SnappingPreferences Preferences()
{
    Session* session = Session::MaybeGetPtr();
    UserPrefs* prefs = session ? session->userPrefs() : nullptr;
    if (!prefs)
        return {};
    return { prefs->snappingThreshold(), prefs->isRotatedSnappingEnabled() };
}

// The session's undo system; tests and tools without a session register
// their own as the current one.
UndoSystem* RecordingUndoSystem()
{
    Session* session = Session::MaybeGetPtr();
    return session && session->undoSystem() ? session->undoSystem() : UndoSystem::current();
}

void Record(std::unique_ptr<UndoCommand> command)
{
    if (UndoSystem* undoSystem = RecordingUndoSystem())
        undoSystem->pushCommand(std::move(command));
}

// Candidate lines of a drag: the canvas and every visible layer that is
// neither dragged nor holds a dragged layer; a crop drag snaps the frame to
// the layer's own whole content.
std::vector<SnappingLine> GetSnappingLines(
    const QList<SceneObject*>& dragItems, double rad, bool cropping)
{
    std::vector<SnappingLine> lines;
    if (dragItems.isEmpty())
        return lines;
    Scene* scene = dragItems.first()->scene();
    CHECK(scene);
    for (const SceneObject* item : dragItems)
        CHECK_EQ(item->scene(), scene) << "Dragged layers belong to one scene.";
    const std::set<double> angles { rad, oqk::boundAngleRad(rad + std::numbers::pi / 2) };
    const auto append = [&lines](const QList<SnappingLine>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    if (cropping) {
        CHECK_EQ(dragItems.size(), 1) << "A crop drag moves one layer.";
        append(SnappingInfo::GetViewsSnappingLines(dragItems.first(), angles));
        return lines;
    }
    append(SnappingInfo::GetDefaultSnappingLines(scene, angles));
    for (const Item* item : scene->layers()->items()) {
        if (!item->isEffectivelyVisible())
            continue;
        const bool dragged = std::any_of(dragItems.begin(), dragItems.end(),
            [item](const SceneObject* drag) { return drag == item || drag->isDescendantOf(item); });
        if (!dragged)
            append(SnappingInfo::GetDefaultSnappingLines(item, angles));
    }
    return lines;
}

} // namespace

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
    if (!m_translation)
        m_translation.emplace();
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

} // namespace Orvo

namespace Orvo {

void SceneManager::beginScaleItems(
    QQuickItem* dragItem, QList<SceneObject*> dragItems, QRectF originalRect)
{
    if (m_scaling) {
        qWarning() << "SceneManager::beginScaleItems called while a scale transaction is already "
                      "in progress.";
        return;
    }
    ScaleItemsTransaction& t = m_scaling.emplace();
    t.dragItem = dragItem;
    t.originalRect = originalRect;
    t.layers = dragItems;
    for (const SceneObject* layer : dragItems) {
        CHECK(layer);
        t.startRects.append(QRectF(layer->x(), layer->y(), layer->width(), layer->height()));
        t.startOffsets.append(QPointF(layer->offsetX(), layer->offsetY()));
        t.startScales.append(QPointF(layer->scaleX(), layer->scaleY()));
    }
    t.destroyWatches = WatchDestruction(t.layers);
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

void SceneManager::scaleItem(double aboutXRel, double aboutYRel, double deltaX, double deltaY,
    bool preserveAspectRatio, bool inCroppingMode, SceneEditor::CropMode cropMode, int modifiers)
{
    if (!m_scaling) {
        qWarning() << "SceneManager::scaleItem called without an open scale transaction.";
        return;
    }
    const ScaleItemsTransaction& t = *m_scaling;
    QQuickItem* dragItem = t.dragItem.get();
    if (!dragItem || t.layers.contains(nullptr))
        return;
    const base::TimeTicks start = base::TimeTicks::Now();
    if (t.layers.size() != t.startOffsets.size() || t.layers.size() != t.startScales.size()) {
        qWarning() << "SceneManager::scaleItem provided lists must be same length.";
        return;
    }
    if (inCroppingMode && t.layers.size() != 1) {
        qWarning() << "Only one drag item can be passed to SceneManager::scaleItem when cropping.";
        return;
    }
    const double rad = oqk::boundAngleRad(dragItem->rotation() * std::numbers::pi / 180);
    for (const SceneObject* layer : t.layers) {
        if (!oqk::compareAngles(layer->rotation() * std::numbers::pi / 180, rad, kAngleTolerance)) {
            qWarning() << "All drag items must have the same rotation.";
            return;
        }
    }
    ScopedPropertyUpdateGroup group;

    // The quick crop is entered with Alt held, so it takes other keys.
    const bool quick = inCroppingMode && cropMode == SceneEditor::CropMode::QuickCrop;
    const bool aboutCentre = modifiers & (quick ? Qt::ControlModifier : Qt::AltModifier);
    const bool aspectToggle = quick
        ? (modifiers & Qt::ShiftModifier) && (modifiers & Qt::AltModifier)
        : (modifiers & Qt::ShiftModifier) != 0;
    const QPointF a(aboutXRel, aboutYRel);
    QPointF d(deltaX, deltaY);
    QPointF centreFactors = a;
    if (aboutCentre) {
        d *= 2;
        centreFactors = QPointF(0, 0);
    }
    const QRectF& original = t.originalRect;
    const double w0 = original.width();
    const double h0 = original.height();
    const QPointF anchor = original.center()
        + Rotate(QPointF(centreFactors.x() * w0 / 2, centreFactors.y() * h0 / 2), rad);

    // The size never goes below 0: the frame never turns inside out.
    const QPointF dl = Rotate(d, -rad);
    QSizeF size(std::max(0.0, w0 - dl.x() * a.x()), std::max(0.0, h0 - dl.y() * a.y()));
    const bool keep = w0 != 0 && h0 != 0 && (aspectToggle != preserveAspectRatio);
    if (keep) {
        const double rho = static_cast<float>(w0 / h0);
        const double wH = size.height() * rho;
        const double hW = size.width() / rho;
        if (a.x() == 0)
            size = QSizeF(wH, wH / rho);
        else if (a.y() == 0)
            size = QSizeF(hW * rho, hW);
        else
            size = QSizeF(std::max(hW * rho, wH), std::max(hW, wH / rho));
    }
    const auto place = [&](QSizeF s) {
        const QPointF topLeft = anchor
            - Rotate(QPointF(centreFactors.x() * s.width() / 2, centreFactors.y() * s.height() / 2),
                rad)
            - QPointF(s.width() / 2, s.height() / 2);
        dragItem->setPosition(topLeft);
        dragItem->setSize(s);
        return QRectF(topLeft, s);
    };
    QRectF frame = place(size);

    const SnappingPreferences prefs = Preferences();
    const double threshold = prefs.threshold;
    QList<QPointF> points = SnappingInfo::GetDefaultSnappingPoints(frame, rad);
    const QPointF handle = frame.center()
        + Rotate(QPointF(-a.x() * size.width() / 2, -a.y() * size.height() / 2), rad);
    const double scalingAngle = DirectionFrom(anchor, handle);
    double lockedAngle = kNaN;
    bool freeForm = false;
    if (!keep) {
        if (a.x() == 0 || a.y() == 0) {
            lockedAngle = oqk::areAnglesParallel(scalingAngle, rad, std::numbers::pi / 4)
                ? rad
                : rad + kHalfPi;
        } else {
            lockedAngle = scalingAngle;
            freeForm = true;
        }
    }
    // Points that do not move cannot snap.
    points.removeIf([&](QPointF p) {
        if (keep)
            return std::abs(p.x() - anchor.x()) <= 1e-5 && std::abs(p.y() - anchor.y()) <= 1e-5;
        return oqk::isPointOnLine(p, anchor, lockedAngle + kHalfPi, threshold);
    });
    std::vector<SnappingLine> exclusions;
    if (keep) {
        exclusions.emplace_back(anchor, kNaN);
    } else {
        exclusions.emplace_back(anchor, rad);
        exclusions.emplace_back(anchor, rad + kHalfPi);
        if (oqk::areAnglesParallel(lockedAngle, rad, kAngleTolerance)
            || oqk::areAnglesParallel(lockedAngle, rad + kHalfPi, kAngleTolerance))
            exclusions.emplace_back(QPointF(kNaN, kNaN), lockedAngle);
    }
    std::vector<SnappingLine> lines = GetSnappingLines(t.layers, rad, inCroppingMode);
    const bool rotatedSnapping = inCroppingMode || prefs.rotatedSnapping;
    SnappingInfo::ExcludeSnappingLines(lines, exclusions, threshold, rotatedSnapping);
    SnappingInfo info(frame, rad, std::move(points), anchor, std::move(lines), freeForm,
        threshold, rotatedSnapping);

    if (!(modifiers & Qt::ControlModifier)) {
        const ScalingCallbacks callbacks { threshold };
        const auto filterPass1
            = [&callbacks](const SnappingInfo& i, const SnappingLine& l) {
                  return callbacks.filterPass1(i, l);
              };
        const auto filterPass2 = [&callbacks](const SnappingInfo& i, int index,
                                     const SnappingLine& l) { return callbacks.filterPass2(i, index, l); };
        bool apply = false;
        if (freeForm) {
            info.calculateNextSnap(filterPass1, filterPass2, &ScalingCallbacks::align);
            if (info.snapped())
                info.calculateNextSnap(filterPass1, filterPass2, &ScalingCallbacks::align);
            apply = info.snapped();
        } else {
            info.setFirstSnap(0, {}, SnappingLine(anchor, lockedAngle), QPointF(1, 1));
            info.calculateNextSnap(filterPass1, filterPass2, &ScalingCallbacks::align);
            apply = info.snappedAxis() >= 2;
        }
        if (apply) {
            QPointF s = info.firstSnap().scale;
            if (info.snappedAxis() >= 2)
                s = QPointF(s.x() * info.secondSnap().scale.x(), s.y() * info.secondSnap().scale.y());
            frame = place(QSizeF(s.x() * size.width(), s.y() * size.height()));
        }
    }
    frame = QRectF(dragItem->x(), dragItem->y(), dragItem->width(), dragItem->height());
    applyScaledFrame(t, frame, rad, anchor, a, centreFactors, scalingAngle, inCroppingMode);

    QList<QPointF> framePoints = SnappingInfo::GetDefaultSnappingPoints(frame, rad);
    info.importSnappedPoints(framePoints);
    setSnappingGuidelines(info);
    UMA_HISTOGRAM_CUSTOM_TIMES("Orvo.Snapping.ScalingMs", base::TimeTicks::Now() - start,
        base::Milliseconds(1), base::Seconds(10), 50);
}

void SceneManager::applyScaledFrame(const ScaleItemsTransaction& t, const QRectF& frame,
    double rad, QPointF anchor, QPointF anchorFactors, QPointF centreFactors, double scalingAngle,
    bool inCroppingMode)
{
    const QRectF& original = t.originalRect;
    if (inCroppingMode) {
        SceneObject* layer = t.layers.first();
        layer->setPosition(frame.topLeft());
        layer->setSize(frame.size());
        HoldContentInPlace(layer, original, t.startOffsets.first());
        return;
    }
    const double w0 = original.width();
    const double h0 = original.height();
    const double sx = w0 > 0 ? frame.width() / w0 : 1;
    const double sy = h0 > 0 ? frame.height() / h0 : 1;
    // A frame without extent on an axis: the layers take the frame's extent
    // and sit on the side the handle was dragged to.
    const auto sideFactor = [](double about, double centre) {
        const float k = -static_cast<float>(about + centre);
        const float f = std::abs(1.0f - std::abs(k) / 2.0f);
        return static_cast<double>(k < 0 ? -f : f);
    };
    const double beta = oqk::boundAngleRad(scalingAngle - rad);
    for (qsizetype i = 0; i < t.layers.size(); ++i) {
        SceneObject* layer = t.layers[i];
        const QRectF& r = t.startRects[i];
        const QPointF& o = t.startOffsets[i];
        const QPointF& k = t.startScales[i];
        if (w0 > 0) {
            layer->setWidth(r.width() * sx);
            if (layer->hasImplicitWidth())
                layer->setScaleX(k.x() * sx);
            layer->setOffsetX(o.x() * sx);
        } else {
            layer->setWidth(frame.width());
            if (layer->hasImplicitWidth())
                layer->setScaleX(frame.width() / layer->implicitWidth());
            layer->setOffsetX(0);
        }
        if (h0 > 0) {
            layer->setHeight(r.height() * sy);
            if (layer->hasImplicitHeight())
                layer->setScaleY(k.y() * sy);
            layer->setOffsetY(o.y() * sy);
        } else {
            layer->setHeight(frame.height());
            if (layer->hasImplicitHeight())
                layer->setScaleY(frame.height() / layer->implicitHeight());
            layer->setOffsetY(0);
        }
        const QPointF e = Rotate(VisualTopLeft(r, rad) - anchor, -rad);
        const QPointF target = anchor + Rotate(QPointF(e.x() * sx, e.y() * sy), rad);
        const QPointF q
            = VisualTopLeft(QRectF(r.topLeft(), QSizeF(layer->width(), layer->height())), rad);
        QPointF delta = target - q;
        if (h0 <= 0 && beta > std::numbers::pi)
            delta -= Rotate(QPointF(0, frame.height()), rad);
        if (w0 <= 0 && beta > kHalfPi && beta <= 3 * kHalfPi)
            delta -= Rotate(QPointF(frame.width(), 0), rad);
        if (w0 <= 0)
            delta -= Rotate(
                QPointF(sideFactor(anchorFactors.x(), centreFactors.x()) * frame.width(), 0), rad);
        if (h0 <= 0)
            delta -= Rotate(
                QPointF(0, sideFactor(anchorFactors.y(), centreFactors.y()) * frame.height()), rad);
        layer->setPosition(r.topLeft() + delta);
    }
}

void SceneManager::endScaleItems()
{
    if (!m_scaling) {
        qWarning() << "SceneManager::endScaleItems called without an open scale transaction.";
        return;
    }
    // The record goes (and its watches with it) when this returns.
    const ScaleItemsTransaction& t = *m_scaling;
    const absl::Cleanup close = [this] { m_scaling.reset(); };
    ScaleItemsCommand::State state;
    bool anyPresent = false;
    for (const SceneObject* layer : t.layers) {
        if (!layer) {
            state.ids.append(std::nullopt);
            state.after.rects.append(QRectF());
            state.after.offsets.append(QPointF());
            state.after.scales.append(QPointF());
            continue;
        }
        anyPresent = true;
        state.ids.append(layer->id());
        state.after.rects.append(QRectF(layer->x(), layer->y(), layer->width(), layer->height()));
        state.after.offsets.append(QPointF(layer->offsetX(), layer->offsetY()));
        state.after.scales.append(QPointF(layer->scaleX(), layer->scaleY()));
    }
    if (!anyPresent)
        return;
    state.before = { t.startRects, t.startOffsets, t.startScales };
    Record(std::make_unique<ScaleItemsCommand>(std::move(state)));
}

} // namespace Orvo
