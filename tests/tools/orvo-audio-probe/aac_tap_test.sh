#!/bin/bash
# The engine's tap into an AAC encoder frame sink: ten seconds of audio into
# an FLV file that ffprobe reads as AAC, 48 kHz, 2 channels, 10 s ± 0.1 s.
# Usage: aac_tap_test.sh <path to orvo-audio-aac-tap>
set -eu
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$1" --out="$WORK/tap.flv" --quanta=3750
STREAM=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels \
  -of default=noprint_wrappers=1 "$WORK/tap.flv")
DURATION=$(ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$WORK/tap.flv")
echo "$STREAM"
echo "duration=$DURATION"
echo "$STREAM" | grep -qx "codec_name=aac" || { echo "FAIL: codec"; exit 1; }
echo "$STREAM" | grep -qx "sample_rate=48000" || { echo "FAIL: rate"; exit 1; }
echo "$STREAM" | grep -qx "channels=2" || { echo "FAIL: channels"; exit 1; }
awk -v d="$DURATION" 'BEGIN { exit !(d >= 9.9 && d <= 10.1) }' || { echo "FAIL: duration $DURATION"; exit 1; }
echo PASS
