// Copyright Orvo Studio authors.
// One snapping step of a layer drag among 100 other layers: both snap
// searches (one per axis), the guide segments and their merging, as the
// scene manager runs them on every pointer move.

#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "SceneEditor/SnappingInfo.h"

namespace {

using Orvo::SnappingInfo;
using Line = SnappingInfo::SnappingLine;

std::vector<Line> CandidateLines(int layers)
{
    std::vector<Line> lines;
    for (int i = 0; i < layers; ++i) {
        const QRectF rect((i % 10) * 190.0 + 3, (i / 10) * 105.0 + 7, 160, 90);
        for (const QPointF& point : SnappingInfo::GetDefaultSnappingPoints(rect, 0)) {
            lines.emplace_back(point, 0);
            lines.emplace_back(point, std::numbers::pi / 2);
        }
    }
    return lines;
}

void BM_SnappingStepAmong100Layers(benchmark::State& state)
{
    const std::vector<Line> lines = CandidateLines(100);
    const QRectF moving(401, 298, 160, 90);
    const QList<QPointF> points = SnappingInfo::GetDefaultSnappingPoints(moving, 0);
    const auto acrossFirst = [](const SnappingInfo& info, const Line& line) {
        return info.snapped() && line.angle() == info.firstSnap().line.angle();
    };
    const auto noPointFilter = [](const SnappingInfo&, int, const Line&) { return false; };
    const auto across = [](const SnappingInfo&, int, QPointF delta, const Line&) { return delta; };
    for (auto _ : state) {
        SnappingInfo info(moving, 0, points, lines, 8, true);
        info.calculateNextSnap(acrossFirst, noPointFilter, across);
        if (info.snappedAxis() == 1)
            info.calculateNextSnap(acrossFirst, noPointFilter, across);
        QList<Orvo::SnapLine> guides;
        info.getAlignedSnappingLines(guides);
        benchmark::DoNotOptimize(SnappingInfo::cullOverdrawnLines(guides));
    }
}
BENCHMARK(BM_SnappingStepAmong100Layers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
