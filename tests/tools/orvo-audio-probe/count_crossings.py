#!/usr/bin/python3
"""Counts sign changes per second of raw float32le stereo 48 kHz audio
(channel 0): the rate of the tone itself, measured over the stretches where it
plays. A recording of a monitor on a loaded machine can hold gaps of silence
(the recorder fell behind); those stretches are left out rather than counted
as a lower frequency."""
import array
import sys

RATE = 48000
# Longer than half a period of any tone the tests play: a run of silence this
# long is a gap, not a zero crossing.
GAP = 48

samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    data = f.read()
samples.frombytes(data[: len(data) // 8 * 8])
left = samples[0::2]

crossings = 0
length = 0
start = None
quiet = 0
for i, v in enumerate(left):
    if abs(v) < 1e-6:
        quiet += 1
        if quiet == GAP and start is not None:
            end = i - GAP + 1
            segment = left[start:end]
            crossings += sum(1 for a, b in zip(segment, segment[1:]) if (a < 0) != (b < 0))
            length += end - start
            start = None
        continue
    quiet = 0
    if start is None:
        start = i
if start is not None:
    segment = left[start:]
    crossings += sum(1 for a, b in zip(segment, segment[1:]) if (a < 0) != (b < 0))
    length += len(segment)
rate = round(crossings * RATE / length) if length else 0
print(f"crossings: {rate}")
