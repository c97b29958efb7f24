// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>

#include "Core/UndoSystem.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "Model/UserPrefs.h"
#include "SceneEditor/CropItemCommand.h"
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
    const QPointF moved = dragItem->boundingBox().center() - originalRect.center();
    const QPointF v
        = oqk::rotateVec2AntiClockwise(moved, dragItem->rotation() * std::numbers::pi / 180);
    dragItem->setOffsetX(originalOffset.x() - v.x());
    dragItem->setOffsetY(originalOffset.y() - v.y());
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
