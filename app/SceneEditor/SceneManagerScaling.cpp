// Copyright Orvo Studio authors.
// The handle drag of SceneManager: scaling and cropping from the selection
// frame's handles, with its snapping rules. The rest of SceneManager is in
// SceneManager.cpp.

#include <cmath>
#include <numbers>

#include <QtCore/QDebug>
#include <QtQuick/QQuickItem>

#include "Model/GroupSceneObject.h"
#include "Model/SceneObject.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "SceneEditor/ScaleItemsCommand.h"
#include "SceneEditor/SceneManager.h"
#include "SceneEditor/SceneManagerSupport.h"
#include "SceneEditor/SnappingInfo.h"
#include "absl/cleanup/cleanup.h"
#include "base/check.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"
#include "oqk/qt/geometry.h"

namespace Orvo {

using namespace scene_manager;

namespace {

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

} // namespace

void SceneManager::beginScaleItems(
    QQuickItem* dragItem, QList<SceneObject*> dragItems, QRectF originalRect)
{
    if (m_scaling) {
        qWarning() << "SceneManager::beginScaleItems called while a scale transaction is already "
                      "in progress.";
        return;
    }
    ScaleItemsTransaction& t = m_scaling.emplace();
    GroupSceneObject::SetAutoUpdateBoundingBox(false);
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
    GroupSceneObject::SetAutoUpdateBoundingBox(true);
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
