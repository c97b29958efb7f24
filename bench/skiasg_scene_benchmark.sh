#!/bin/sh
# Runs the reference-scene benchmark through the Skia scene graph (one thread,
# then banded over 2, 4 and 8 threads) and through Qt's software adaptation.
# Usage: bench/skiasg_scene_benchmark.sh <build dir> [frames]
set -eu
build=${1:?build directory}
frames=${2:-200}
bin="$build/bin/skiasg_scene_benchmark"
export QT_QPA_PLATFORM=offscreen
"$bin" --backend=skia --threads=0 --frames="$frames"
for threads in 2 4 8; do
  "$bin" --backend=skia --threads="$threads" --frames="$frames"
done
"$bin" --backend=software --frames="$frames"
