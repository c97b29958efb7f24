#!/usr/bin/python3
# Prints the RMS level in dBFS of raw float32 samples (the file's last half,
# past any fade), or -200 for silence or an empty file.
import math
import struct
import sys

data = open(sys.argv[1], "rb").read()
count = len(data) // 4
samples = struct.unpack("<%df" % count, data[: count * 4])[count // 2 :]
if not samples:
    print(-200)
    sys.exit(0)
mean = sum(s * s for s in samples) / len(samples)
print(round(10 * math.log10(mean), 2) if mean > 0 else -200)
