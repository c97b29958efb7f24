#!/usr/bin/python3
"""Counts sign changes per second in the middle second of raw float32le
stereo 48 kHz audio (channel 0), skipping the silence around the signal."""
import array
import sys

RATE = 48000
samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    data = f.read()
samples.frombytes(data[: len(data) // 8 * 8])
left = samples[0::2]
loud = [i for i, v in enumerate(left) if abs(v) > 0.1]
if not loud:
    print("crossings: 0")
    sys.exit(0)
middle = (loud[0] + loud[-1]) // 2
window = left[middle - RATE // 2 : middle + RATE // 2]
crossings = sum(1 for a, b in zip(window, window[1:]) if (a < 0) != (b < 0))
print(f"crossings: {crossings}")
