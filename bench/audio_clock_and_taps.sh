#!/bin/bash
# Whole-process measurements of the audio engine's clock and taps:
#  1. 1000 pumps of 480 frames at 48 kHz with a 35 ms stall at pump 500:
#     elapsed time (10.0 s expected), back-to-back catch-up, lateness;
#  2. pump deadline jitter over 60 s (6000 pumps);
#  3. main-thread delay of tap delivery over 10 s (3750 quanta, one post per
#     quantum and tap).
# Usage: bench/audio_clock_and_taps.sh <build dir>
set -eu
PROBE=${1:-build}/tests/orvo-audio-probe
echo "== clock: 1000 pumps, 35 ms stall at pump 500"
"$PROBE" clock --sink=silent --frames-per-buffer=480 --pumps=1000 --stall-at=500 --stall-ms=35
echo "== clock: 60 s jitter"
"$PROBE" clock --sink=silent --frames-per-buffer=480 --pumps=6000
echo "== tap delivery to the main thread"
"$PROBE" tap --quanta=3750
