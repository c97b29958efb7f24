// Copyright Orvo Studio authors.
#pragma once

// The geometry of one snapping step of a canvas gesture: given the points of
// the moving selection and the candidate lines of everything else, finds at
// most one snap per call (the scene manager calls it at most twice per
// pointer move, one snap per axis), moves the points by it and describes the
// result as guide segments. Also makes the snapping points and candidate
// lines of rectangles and layers, and filters candidate lists.
//
// Two forms: the translation form moves the points by the found delta; the
// scaling form scales them about a fixed origin, in the selection's own
// unrotated frame, by the factors the delta implies.
//
// Conventions: canvas coordinates, y down, radians; rotate(v, a) turns v
// clockwise on screen for positive a. NaN values fail every comparison and
// are never chosen.
//
// Threading: main thread only; an instance lives on the stack of one call.

#include <set>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include "Model/CornerRadii.h"
#include "SceneEditor/SnapLine.h"
#include "absl/functional/function_ref.h"

namespace Orvo {

class Item;

class SnappingInfo
{
public:
    enum class Mode { Translation = 0, Scaling = 1 };

    // An infinite line. As an exclusion or a first snap, NaN parts make it
    // stand for a set: origin NaN = every line of that direction; angle NaN
    // = every line through the origin; both NaN = every line.
    class SnappingLine
    {
    public:
        SnappingLine() = default;
        SnappingLine(QPointF origin, double angle)
            : m_origin(origin)
            , m_angle(angle)
        {
        }
        QPointF origin() const { return m_origin; }
        double angle() const { return m_angle; }
        bool isSameLine(const SnappingLine& other, double tolerance) const;
        bool operator==(const SnappingLine& other) const { return isSameLine(other, 1e-5); }
        bool operator!=(const SnappingLine& other) const { return !(*this == other); }

    private:
        QPointF m_origin;
        double m_angle = 0;
    };

    struct Snap
    {
        int pointIndex = -1;
        QPointF delta;
        SnappingLine line;
        QPointF scale;
    };

    using FilterPass1 = absl::FunctionRef<bool(const SnappingInfo&, const SnappingLine&)>;
    using FilterPass2 = absl::FunctionRef<bool(const SnappingInfo&, int, const SnappingLine&)>;
    using AlignCallback
        = absl::FunctionRef<QPointF(const SnappingInfo&, int, QPointF, const SnappingLine&)>;

    // Translation form.
    SnappingInfo(const QRectF& boundingRect, double rotationRad, QList<QPointF> points,
        std::vector<SnappingLine> lines, double snappingThreshold, bool rotatedSnappingEnabled);
    // Scaling form.
    SnappingInfo(const QRectF& boundingRect, double rotationRad, QList<QPointF> points,
        const QPointF& scalingOrigin, std::vector<SnappingLine> lines, bool freeFormScaling,
        double snappingThreshold, bool rotatedSnappingEnabled);

    double snappingThreshold() const { return m_snappingThreshold; }
    void setSnappingThreshold(double threshold) { m_snappingThreshold = threshold; }
    const std::vector<SnappingLine>& snappingLines() const { return m_snappingLines; }
    const QList<QPointF>& snappedPoints() const { return m_snappedPoints; }
    const QList<QPointF>& maybeSnappedPoints() const { return m_snappedPoints; }
    const QList<QPointF>& snappingFromPoints() const { return m_snappedPoints; }
    void importSnappedPoints(QList<QPointF>& points) { m_snappedPoints = points; }
    QPointF snappingDelta() const { return m_snappingDelta; }
    QPointF scalingOrigin() const { return m_scalingOrigin; }
    bool freeFormScaling() const { return m_freeFormScaling; }
    double rotationRad() const { return m_rotationRad; }
    bool snapped() const { return m_snappedAxis > 0; }
    int snappedAxis() const { return m_snappedAxis; }
    const Snap& firstSnap() const { return m_firstSnap; }
    const Snap& secondSnap() const { return m_secondSnap; }
    Mode mode() const { return m_mode; }

    // Finds the nearest candidate closer than the threshold and applies it.
    void calculateNextSnap(FilterPass1 filterPass1, FilterPass2 filterPass2, AlignCallback alignCb);
    void addSnappingDelta(const Snap& snap);
    void setFirstSnap(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale);
    void setSecondSnap(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale);

    QPointF mapScaleToPoint(const QPointF& point, QPointF scale) const;
    QPointF rotationOrigin() const;
    QPointF calculateScalingFactor(const QPointF& point, const QPointF& delta) const;
    double getFirstLockedAngle(QPointF point) const;
    // Appends the segments from each point to the origin of each line it
    // lies on.
    void getAlignedSnappingLines(QList<SnapLine>& out) const;
    // Merges collinear segments that overlap or touch; drops empty ones.
    static QList<SnapLine> cullOverdrawnLines(const QList<SnapLine>& lines);

    static QList<QPointF> GetSnappingPoints(
        const QRectF& rect, double rotation, QPointF centre, const CornerRadii& radii);
    static QList<QPointF> GetDefaultSnappingPoints(const QRectF& rect, double rotation);
    static QList<QPointF> GetDefaultSnappingPoints(const Item* item);
    static QList<QPointF> GetViewsSnappingPoints(const Item* item);
    static QList<SnappingLine> GetDefaultSnappingLines(
        const Item* item, const std::set<double>& angles);
    static QList<SnappingLine> GetViewsSnappingLines(
        const Item* item, const std::set<double>& angles);
    // Removes from `lines` what the exclusions (or, without rotated
    // snapping, a direction other than horizontal or vertical) rule out and
    // returns the removed lines in their order.
    static std::vector<SnappingLine> ExcludeSnappingLines(std::vector<SnappingLine>& lines,
        const std::vector<SnappingLine>& exclusions, double tolerance,
        bool rotatedSnappingEnabled);
    static bool ShouldExcludeSnappingLine(
        const SnappingLine& line, const SnappingLine& exclusion, double tolerance);

private:
    void commit(int pointIndex, QPointF delta, const SnappingLine& line, QPointF scale);

    QRectF m_boundingRect;
    double m_snappingThreshold;
    std::vector<SnappingLine> m_snappingLines;
    int m_snappedAxis = 0;
    Snap m_firstSnap;
    Snap m_secondSnap;
    QPointF m_snappingDelta;
    QPointF m_scalingOrigin;
    bool m_freeFormScaling = false;
    bool m_rotatedSnappingEnabled;
    double m_rotationRad;
    QList<QPointF> m_snappedPoints;
    Mode m_mode;
};

} // namespace Orvo
