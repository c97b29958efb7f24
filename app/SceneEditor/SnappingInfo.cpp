// Copyright Orvo Studio authors.
#include "SceneEditor/SnappingInfo.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "Model/Item.h"
#include "base/check.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"
#include "oqk/qt/geometry.h"

namespace Orvo {
namespace {

constexpr double kAngleTolerance = 1e-5;
constexpr double kHalfPi = std::numbers::pi / 2;

// Turns `v` clockwise on screen by `angle`.
QPointF Rotate(const QPointF& v, double angle) { return oqk::rotateVec2AntiClockwise(v, -angle); }

QPointF RotateAbout(const QPointF& p, const QPointF& centre, double angle)
{
    return centre + Rotate(p - centre, angle);
}

// The movement that carries the line through `point` at `angle` onto
// `target` across it: `target` minus its perpendicular foot on that line.
// The same as oqk::isPointOnLine's offset, without its intersection maths,
// which dominated a drag among many layers.
QPointF PerpendicularOffset(const QPointF& target, const QPointF& point, double angle)
{
    const QPointF v = target - point;
    // Horizontal and vertical lines, nearly all of them, are exact: cos(pi/2)
    // is not 0 in doubles, and the residue would break ties and exact hits.
    if (angle == 0 || angle == std::numbers::pi)
        return { 0, v.y() };
    if (angle == kHalfPi || angle == 3 * kHalfPi)
        return { v.x(), 0 };
    const QPointF direction(std::cos(angle), std::sin(angle));
    const double along = v.x() * direction.x() + v.y() * direction.y();
    return v - along * direction;
}

bool IsAxisAligned(double angle)
{
    return oqk::areAnglesParallel(angle, 0, kAngleTolerance)
        || oqk::areAnglesParallel(angle, kHalfPi, kAngleTolerance);
}

// Rounds half away from zero, as guides are bucketed by direction and offset.
double RoundToMultiple(double value, double step) { return std::round(value / step) * step; }

QList<SnappingInfo::SnappingLine> LinesThrough(
    const QList<QPointF>& points, double rotationDeg, const std::set<double>& angles)
{
    std::set<double> directions = angles;
    const double rotation = oqk::boundAngleRad(rotationDeg * std::numbers::pi / 180);
    directions.insert(rotation);
    directions.insert(oqk::boundAngleRad(rotation + kHalfPi));
    QList<SnappingInfo::SnappingLine> lines;
    lines.reserve(points.size() * static_cast<qsizetype>(directions.size()));
    for (const QPointF& point : points) {
        for (double direction : directions)
            lines.append(SnappingInfo::SnappingLine(point, direction));
    }
    return lines;
}

} // namespace

bool SnappingInfo::SnappingLine::isSameLine(const SnappingLine& other, double tolerance) const
{
    return oqk::areLinesIdentical(
        m_origin, m_angle, other.m_origin, other.m_angle, kAngleTolerance, tolerance);
}

SnappingInfo::SnappingInfo(const QRectF& boundingRect, double rotationRad, QList<QPointF> points,
    std::vector<SnappingLine> lines, double snappingThreshold, bool rotatedSnappingEnabled)
    : m_boundingRect(boundingRect)
    , m_snappingThreshold(snappingThreshold)
    , m_snappingLines(std::move(lines))
    , m_rotatedSnappingEnabled(rotatedSnappingEnabled)
    , m_rotationRad(rotationRad)
    , m_snappedPoints(std::move(points))
    , m_mode(Mode::Translation)
{
}

SnappingInfo::SnappingInfo(const QRectF& boundingRect, double rotationRad, QList<QPointF> points,
    const QPointF& scalingOrigin, std::vector<SnappingLine> lines, bool freeFormScaling,
    double snappingThreshold, bool rotatedSnappingEnabled)
    : m_boundingRect(boundingRect)
    , m_snappingThreshold(snappingThreshold)
    , m_snappingLines(std::move(lines))
    , m_scalingOrigin(scalingOrigin)
    , m_freeFormScaling(freeFormScaling)
    , m_rotatedSnappingEnabled(rotatedSnappingEnabled)
    , m_rotationRad(rotationRad)
    , m_snappedPoints(std::move(points))
    , m_mode(Mode::Scaling)
{
}

void SnappingInfo::calculateNextSnap(
    FilterPass1 filterPass1, FilterPass2 filterPass2, AlignCallback alignCb)
{
    const base::TimeTicks start = base::TimeTicks::Now();
    const auto record = [start] {
        UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES("Orvo.Snapping.CalculateNextSnapMicro",
            base::TimeTicks::Now() - start, base::Microseconds(0), base::Microseconds(66000), 11);
    };
    constexpr double kLargest = std::numeric_limits<double>::max();
    double minDistSq = kLargest;
    double minScaleSq = kLargest;
    QPointF bestDelta;
    QPointF bestScale;
    int bestIndex = 0;
    const SnappingLine* bestLine = nullptr;
    const double thresholdSq = m_snappingThreshold * m_snappingThreshold;

    for (const SnappingLine& line : m_snappingLines) {
        if (filterPass1(*this, line))
            continue;
        for (int i = 0; i < m_snappedPoints.size(); ++i) {
            if (filterPass2(*this, i, line))
                continue;
            const QPointF point = m_snappedPoints[i];
            const QPointF perp = PerpendicularOffset(line.origin(), point, line.angle());
            if (!std::isfinite(perp.x()) || !std::isfinite(perp.y()))
                continue;
            const QPointF d = alignCb(*this, i, perp, line);
            const double c = d.x() * d.x() + d.y() * d.y();
            QPointF s;
            double scaleSq = 0;
            if (m_mode == Mode::Translation) {
                if (!(c < minDistSq))
                    continue;
            } else {
                s = calculateScalingFactor(point, d);
                scaleSq = s.x() * s.x() + s.y() * s.y();
                if (!(c <= minDistSq && scaleSq < minScaleSq))
                    continue;
            }
            if (!(c < thresholdSq))
                continue;
            bestLine = &line;
            if (m_mode == Mode::Scaling) {
                if (std::abs(s.x()) <= 1e-12 && std::abs(s.y()) <= 1e-12) {
                    commit(i, d, line, s);
                    record();
                    return;
                }
                bestScale = s;
                minScaleSq = scaleSq;
            }
            if (c == 0) {
                commit(i, d, line, bestScale);
                record();
                return;
            }
            bestDelta = d;
            bestIndex = i;
            minDistSq = c;
        }
    }
    if (bestLine)
        commit(bestIndex, bestDelta, *bestLine, bestScale);
    record();
}

void SnappingInfo::commit(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale)
{
    if (m_snappedAxis == 0)
        setFirstSnap(pointIndex, delta, line, scale);
    else
        setSecondSnap(pointIndex, delta, line, scale);
}

void SnappingInfo::addSnappingDelta(const Snap& snap)
{
    ++m_snappedAxis;
    m_snappingDelta += snap.delta;
    for (QPointF& point : m_snappedPoints) {
        point = m_mode == Mode::Translation ? point + snap.delta
                                            : mapScaleToPoint(point, snap.scale);
    }
}

void SnappingInfo::setFirstSnap(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale)
{
    m_firstSnap = Snap { pointIndex, delta, line, scale };
    addSnappingDelta(m_firstSnap);
}

void SnappingInfo::setSecondSnap(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale)
{
    m_secondSnap = Snap { pointIndex, delta, line, scale };
    addSnappingDelta(m_secondSnap);
}

QPointF SnappingInfo::mapScaleToPoint(const QPointF& point, QPointF scale) const
{
    const QPointF c = m_boundingRect.center();
    const QPointF p = RotateAbout(point, c, -m_rotationRad);
    const QPointF o = RotateAbout(m_scalingOrigin, c, -m_rotationRad);
    const QPointF q(o.x() + scale.x() * (p.x() - o.x()), o.y() + scale.y() * (p.y() - o.y()));
    return RotateAbout(q, c, m_rotationRad);
}

QPointF SnappingInfo::rotationOrigin() const
{
    const QPointF c = m_boundingRect.center();
    return m_snappedAxis == 0 ? c : mapScaleToPoint(c, m_firstSnap.scale);
}

QPointF SnappingInfo::calculateScalingFactor(const QPointF& point, const QPointF& delta) const
{
    const bool uniform = m_snappedAxis > 0 && std::isnan(m_firstSnap.line.angle());
    const QPointF r = rotationOrigin();
    const QPointF d = Rotate(delta, -m_rotationRad);
    const QPointF o = RotateAbout(m_scalingOrigin, r, -m_rotationRad);
    const QPointF a = RotateAbout(point, r, -m_rotationRad) - o;
    const QPointF s((a.x() + d.x()) / a.x(), (a.y() + d.y()) / a.y());
    const double direction = std::atan2(a.y(), a.x());
    if (!oqk::areAnglesParallel(direction, std::atan2(d.y(), d.x()), kAngleTolerance))
        return s;
    if (oqk::areAnglesParallel(direction, 0, kAngleTolerance))
        return { s.x(), uniform ? s.x() : 1.0 };
    if (oqk::areAnglesParallel(direction, kHalfPi, kAngleTolerance))
        return { uniform ? s.y() : 1.0, s.y() };
    return s;
}

double SnappingInfo::getFirstLockedAngle(QPointF point) const
{
    if (std::isnan(point.x()) && std::isnan(point.y())) {
        CHECK(m_firstSnap.pointIndex >= 0 && m_firstSnap.pointIndex < m_snappedPoints.size());
        point = mapScaleToPoint(m_snappedPoints[m_firstSnap.pointIndex],
            QPointF(1 / m_firstSnap.scale.x(), 1 / m_firstSnap.scale.y()));
    }
    const double angle
        = std::atan2(point.y() - m_scalingOrigin.y(), point.x() - m_scalingOrigin.x());
    return oqk::getAlignedDirection(angle,
        QRectF(0, 0, m_boundingRect.width(), m_boundingRect.height()), m_rotationRad,
        kAngleTolerance);
}

void SnappingInfo::getAlignedSnappingLines(QList<SnapLine>& out) const
{
    for (const SnappingLine& line : m_snappingLines) {
        if (!m_rotatedSnappingEnabled && !IsAxisAligned(line.angle()))
            continue;
        for (const QPointF& point : m_snappedPoints) {
            const QPointF offset = PerpendicularOffset(line.origin(), point, line.angle());
            if (std::hypot(offset.x(), offset.y()) < 0.5)
                out.append(SnapLine { point.x(), point.y(), line.origin().x(), line.origin().y() });
        }
    }
}

// static
QList<SnapLine> SnappingInfo::cullOverdrawnLines(const QList<SnapLine>& lines)
{
    std::map<double, QList<SnapLine>> byDirection;
    for (const SnapLine& line : lines) {
        double angle = oqk::boundAngleRad(std::atan2(line.y2 - line.y1, line.x2 - line.x1));
        if (angle >= std::numbers::pi)
            angle -= std::numbers::pi;
        const double key = oqk::areAnglesParallel(angle, 0, 2e-5) ? 0 : RoundToMultiple(angle, 1e-5);
        byDirection[key].append(line);
    }
    QList<SnapLine> merged;
    for (const auto& [key, group] : byDirection) {
        // Each span: x1, x2 and y in the direction's frame.
        std::map<double, std::vector<std::array<double, 3>>> byOffset;
        for (const SnapLine& line : group) {
            const QPointF a = Rotate(QPointF(line.x1, line.y1), -key);
            const QPointF b = Rotate(QPointF(line.x2, line.y2), -key);
            const double x1 = std::min(a.x(), b.x());
            const double x2 = std::max(a.x(), b.x());
            if (x2 - x1 < 1e-5)
                continue;
            byOffset[RoundToMultiple(b.y(), 0.5)].push_back({ x1, x2, b.y() });
        }
        for (auto& [offset, spans] : byOffset) {
            std::stable_sort(spans.begin(), spans.end(),
                [](const auto& l, const auto& r) { return l[0] < r[0]; });
            const auto close = [&merged, key](const std::array<double, 3>& run) {
                const QPointF a = Rotate(QPointF(run[0], run[2]), key);
                const QPointF b = Rotate(QPointF(run[1], run[2]), key);
                merged.append(SnapLine { a.x(), a.y(), b.x(), b.y() });
            };
            std::array<double, 3> run = spans.front();
            for (size_t i = 1; i < spans.size(); ++i) {
                if (spans[i][0] <= run[1]) {
                    run[1] = std::max(run[1], spans[i][1]);
                    continue;
                }
                close(run);
                run = spans[i];
            }
            close(run);
        }
    }
    return merged;
}

// static
QList<QPointF> SnappingInfo::GetSnappingPoints(
    const QRectF& rect, double rotation, QPointF centre, const CornerRadii& radii)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    QList<QPointF> points {
        { x, y },
        { x + 0.5 * w, y },
        { x + w, y },
        { x, y + 0.5 * h },
        { x + 0.5 * w, y + 0.5 * h },
        { x + w, y + 0.5 * h },
        { x, y + h },
        { x + 0.5 * w, y + h },
        { x + w, y + h },
    };
    if (!radii.isZero(0)) {
        const std::array<SkVector, 4> r = CornerRadii::GetSkScaledToRectRadii(radii, rect);
        points.append({
            { x + r[0].x(), y },
            { x, y + r[0].y() },
            { x + w - r[1].x(), y },
            { x + w, y + r[1].y() },
            { x + w - r[2].x(), y + h },
            { x + w, y + h - r[2].y() },
            { x + r[3].x(), y + h },
            { x, y + h - r[3].y() },
        });
    }
    for (QPointF& point : points)
        point = RotateAbout(point, centre, rotation);
    return points;
}

// static
QList<QPointF> SnappingInfo::GetDefaultSnappingPoints(const QRectF& rect, double rotation)
{
    return GetSnappingPoints(rect, rotation, rect.center(), CornerRadii());
}

// static
QList<QPointF> SnappingInfo::GetDefaultSnappingPoints(const Item* item)
{
    const QRectF frame(item->x(), item->y(), item->width(), item->height());
    return GetSnappingPoints(
        frame, item->rotation() * std::numbers::pi / 180, frame.center(), item->radii());
}

// static
QList<QPointF> SnappingInfo::GetViewsSnappingPoints(const Item* item)
{
    const bool hasWidth = item->hasImplicitWidth();
    const bool hasHeight = item->hasImplicitHeight();
    const double cw = hasWidth ? item->implicitWidth() * item->scaleX() : item->width();
    const double ch = hasHeight ? item->implicitHeight() * item->scaleY() : item->height();
    const double ix = hasWidth ? (item->width() - cw) / 2 : 0;
    const double iy = hasHeight ? (item->height() - ch) / 2 : 0;
    const QRectF content(
        item->x() + item->offsetX() + ix, item->y() + item->offsetY() + iy, cw, ch);
    const QPointF centre(item->x() + item->width() / 2, item->y() + item->height() / 2);
    return GetSnappingPoints(
        content, item->rotation() * std::numbers::pi / 180, centre, CornerRadii());
}

// static
QList<SnappingInfo::SnappingLine> SnappingInfo::GetDefaultSnappingLines(
    const Item* item, const std::set<double>& angles)
{
    return LinesThrough(GetDefaultSnappingPoints(item), item->rotation(), angles);
}

// static
QList<SnappingInfo::SnappingLine> SnappingInfo::GetViewsSnappingLines(
    const Item* item, const std::set<double>& angles)
{
    return LinesThrough(GetViewsSnappingPoints(item), item->rotation(), angles);
}

// static
std::vector<SnappingInfo::SnappingLine> SnappingInfo::ExcludeSnappingLines(
    std::vector<SnappingLine>& lines, const std::vector<SnappingLine>& exclusions,
    double tolerance, bool rotatedSnappingEnabled)
{
    std::vector<SnappingLine> kept;
    std::vector<SnappingLine> removed;
    for (const SnappingLine& line : lines) {
        bool exclude = !rotatedSnappingEnabled && !IsAxisAligned(line.angle());
        for (size_t i = 0; !exclude && i < exclusions.size(); ++i)
            exclude = ShouldExcludeSnappingLine(line, exclusions[i], tolerance);
        (exclude ? removed : kept).push_back(line);
    }
    lines = std::move(kept);
    return removed;
}

// static
bool SnappingInfo::ShouldExcludeSnappingLine(
    const SnappingLine& line, const SnappingLine& exclusion, double tolerance)
{
    const bool noOrigin = std::isnan(exclusion.origin().x()) && std::isnan(exclusion.origin().y());
    const bool noAngle = std::isnan(exclusion.angle());
    if (noOrigin && noAngle)
        return true;
    if (noOrigin)
        return oqk::areAnglesParallel(line.angle(), exclusion.angle(), kAngleTolerance);
    if (noAngle)
        return oqk::isPointOnLine(exclusion.origin(), line.origin(), line.angle(), tolerance);
    return oqk::areLinesIdentical(line.origin(), line.angle(), exclusion.origin(),
        exclusion.angle(), kAngleTolerance, tolerance);
}

} // namespace Orvo
