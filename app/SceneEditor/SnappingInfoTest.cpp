// Copyright Orvo Studio authors.
#include "SceneEditor/SnappingInfo.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace Orvo {
namespace {

using Line = SnappingInfo::SnappingLine;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = std::numbers::pi / 2;

bool NoFilter(const SnappingInfo&, const Line&) { return false; }
bool NoPointFilter(const SnappingInfo&, int, const Line&) { return false; }
QPointF Across(const SnappingInfo&, int, QPointF delta, const Line&) { return delta; }

SnappingInfo Translation(QList<QPointF> points, std::vector<Line> lines, double threshold = 8)
{
    return SnappingInfo(QRectF(0, 0, 10, 10), 0, std::move(points), std::move(lines), threshold,
        /*rotatedSnappingEnabled=*/true);
}

void ExpectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(SnappingInfoTest, RectanglesHaveNinePointsAndEightMoreWithRoundedCorners)
{
    const QRectF rect(0, 0, 100, 50);
    const QList<QPointF> plain = SnappingInfo::GetSnappingPoints(rect, 0, rect.center(), {});
    ASSERT_EQ(plain.size(), 9);
    EXPECT_EQ(plain[4], QPointF(50, 25));
    EXPECT_EQ(plain[8], QPointF(100, 50));

    const QList<QPointF> rounded
        = SnappingInfo::GetSnappingPoints(rect, 0, rect.center(), CornerRadii(10));
    ASSERT_EQ(rounded.size(), 17);
    EXPECT_EQ(rounded[9], QPointF(10, 0));
    EXPECT_EQ(rounded[10], QPointF(0, 10));
    EXPECT_EQ(rounded[13], QPointF(90, 50));
    EXPECT_EQ(rounded[14], QPointF(100, 40));

    // A quarter turn about the centre carries the top-left corner to the top
    // right of the turned frame.
    const QList<QPointF> turned = SnappingInfo::GetDefaultSnappingPoints(rect, kHalfPi);
    ExpectNear(turned[0], QPointF(75, -25));
}

TEST(SnappingInfoTest, ExclusionsRemoveTheLinesTheyStandFor)
{
    struct Case
    {
        const char* what;
        Line exclusion;
        bool rotatedSnapping;
        std::vector<int> removed; // indexes into the candidates
    };
    // Candidates: horizontal through (0, 0), vertical through (0, 0),
    // horizontal through (0, 20), a 30 degree line through (5, 5).
    const std::vector<Line> candidates {
        Line({ 0, 0 }, 0),
        Line({ 0, 0 }, kHalfPi),
        Line({ 0, 20 }, 0),
        Line({ 5, 5 }, std::numbers::pi / 6),
    };
    const Case cases[] = {
        { "every line", Line({ kNaN, kNaN }, kNaN), true, { 0, 1, 2, 3 } },
        { "every horizontal line", Line({ kNaN, kNaN }, std::numbers::pi), true, { 0, 2 } },
        { "every line through the origin", Line({ 0, 0.5 }, kNaN), true, { 0, 1 } },
        { "one line", Line({ 40, 20 }, 0), true, { 2 } },
        { "none, but no rotated snapping", Line({ 300, 300 }, 1), false, { 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Line> lines = candidates;
        const std::vector<Line> removed
            = SnappingInfo::ExcludeSnappingLines(lines, { c.exclusion }, 1, c.rotatedSnapping);
        ASSERT_EQ(removed.size(), c.removed.size());
        for (size_t i = 0; i < removed.size(); ++i)
            EXPECT_EQ(removed[i], candidates[c.removed[i]]);
        EXPECT_EQ(lines.size() + removed.size(), candidates.size());
    }
}

TEST(SnappingInfoTest, SnapsOnlyCloserThanTheThreshold)
{
    struct Case
    {
        double distance;
        bool snaps;
    };
    for (const Case c : { Case { 8, false }, Case { 7.999, true }, Case { 0, true } }) {
        SCOPED_TRACE(c.distance);
        SnappingInfo info = Translation({ QPointF(0, 0) }, { Line({ c.distance, 0 }, kHalfPi) });
        info.calculateNextSnap(NoFilter, NoPointFilter, Across);
        EXPECT_EQ(info.snapped(), c.snaps);
        if (c.snaps) {
            ExpectNear(info.snappingDelta(), QPointF(c.distance, 0));
            ExpectNear(info.snappedPoints()[0], QPointF(c.distance, 0));
            EXPECT_EQ(info.firstSnap().scale, QPointF());
        }
    }
}

TEST(SnappingInfoTest, TiesGoToTheEarliestLineAndPoint)
{
    // Both points lie 3 from the vertical line; the lower index wins.
    SnappingInfo tie = Translation({ QPointF(7, 0), QPointF(13, 5) }, { Line({ 10, 0 }, kHalfPi) });
    tie.calculateNextSnap(NoFilter, NoPointFilter, Across);
    EXPECT_EQ(tie.firstSnap().pointIndex, 0);
    ExpectNear(tie.snappingDelta(), QPointF(3, 0));

    // An exact alignment on the first line is taken although a later line
    // is exact too.
    SnappingInfo exact = Translation({ QPointF(0, 0) },
        { Line({ 0, 50 }, kHalfPi), Line({ 40, 0 }, 0) });
    exact.calculateNextSnap(NoFilter, NoPointFilter, Across);
    EXPECT_EQ(exact.firstSnap().line, Line({ 0, 50 }, kHalfPi));
}

TEST(SnappingInfoTest, NoCandidatesSnapNothingAndASecondSnapAddsUp)
{
    SnappingInfo none = Translation({ QPointF(1, 1) }, {});
    none.calculateNextSnap(NoFilter, NoPointFilter, Across);
    EXPECT_FALSE(none.snapped());

    SnappingInfo two = Translation({ QPointF(1, 1) }, { Line({ 3, 0 }, kHalfPi), Line({ 0, 5 }, 0) });
    const auto notParallelToFirst = [](const SnappingInfo& info, const Line& line) {
        return info.snapped() && line.angle() == info.firstSnap().line.angle();
    };
    two.calculateNextSnap(notParallelToFirst, NoPointFilter, Across);
    two.calculateNextSnap(notParallelToFirst, NoPointFilter, Across);
    EXPECT_EQ(two.snappedAxis(), 2);
    ExpectNear(two.snappingDelta(), QPointF(2, 4));
    EXPECT_EQ(two.secondSnap().line, Line({ 0, 5 }, 0));
}

TEST(SnappingInfoTest, ScalingAlongAnAxisLeavesTheOtherAxisAlone)
{
    // Scaling about the left edge's middle; the right edge's middle moves
    // right by 50.
    SnappingInfo info(QRectF(0, 0, 100, 100), 0, { QPointF(100, 50) }, QPointF(0, 50), {},
        /*freeFormScaling=*/true, 8, true);
    ExpectNear(info.calculateScalingFactor(QPointF(100, 50), QPointF(50, 0)), QPointF(1.5, 1));

    info.setFirstSnap(0, QPointF(), Line({ 0, 0 }, kNaN), QPointF(1, 1));
    ExpectNear(info.calculateScalingFactor(QPointF(100, 50), QPointF(50, 0)), QPointF(1.5, 1.5));
}

TEST(SnappingInfoTest, GuidesJoinPointsToTheLinesTheyLieOn)
{
    SnappingInfo info(QRectF(0, 0, 10, 10), 0, { QPointF(0, 0), QPointF(10, 10) },
        { Line({ 30, 0.3 }, 0), Line({ 30, 30 }, std::numbers::pi / 6) }, 8,
        /*rotatedSnappingEnabled=*/false);
    QList<SnapLine> guides;
    info.getAlignedSnappingLines(guides);
    ASSERT_EQ(guides.size(), 1);
    EXPECT_EQ(guides[0], (SnapLine { 0, 0, 30, 0.3 }));
}

TEST(SnappingInfoTest, CollinearGuidesMerge)
{
    struct Case
    {
        const char* what;
        QList<SnapLine> in;
        QList<SnapLine> out;
    };
    const Case cases[] = {
        { "overlapping", { { 0, 0, 10, 0 }, { 5, 0.2, 20, 0.2 } }, { { 0, 0, 20, 0 } } },
        { "touching", { { 0, 0, 10, 0 }, { 20, 0, 10, 0 } }, { { 0, 0, 20, 0 } } },
        { "apart", { { 0, 0, 10, 0 }, { 11, 0, 20, 0 } }, { { 0, 0, 10, 0 }, { 11, 0, 20, 0 } } },
        { "empty guide dropped", { { 3, 3, 3, 3 } }, {} },
        { "other offset", { { 0, 0, 10, 0 }, { 0, 1, 10, 1 } }, { { 0, 0, 10, 0 }, { 0, 1, 10, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<SnapLine> merged = SnappingInfo::cullOverdrawnLines(c.in);
        ASSERT_EQ(merged.size(), c.out.size());
        for (qsizetype i = 0; i < merged.size(); ++i) {
            EXPECT_NEAR(merged[i].x1, c.out[i].x1, 1e-9);
            EXPECT_NEAR(merged[i].y1, c.out[i].y1, 1e-9);
            EXPECT_NEAR(merged[i].x2, c.out[i].x2, 1e-9);
            EXPECT_NEAR(merged[i].y2, c.out[i].y2, 1e-9);
        }
    }
}

} // namespace
} // namespace Orvo
