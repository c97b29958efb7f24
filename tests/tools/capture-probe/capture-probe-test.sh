#!/bin/bash
# The fake camera end to end: listed as the capture service lists it, then
# recorded for two seconds through the device client and checked with
# ffprobe: 1920x1080, at least 100 frames, a moving picture, and a format
# chain that ends at the receiver.
set -euo pipefail
probe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

list="$("$probe" --use-fake-device-for-media-stream --list)"
echo "$list"
[ "$(grep -c $'^fake_device_' <<<"$list")" = 1 ] || fail "expected one device"
grep -q $'^fake_device_0\ttest123$' <<<"$list" || fail "expected fake_device_0 test123"
grep -q '(1920x1080)@60.000fps, pixel format: PIXEL_FORMAT_MJPEG' <<<"$list" || fail "format"

# Without the switch the system's cameras are listed (none on CI), never the fake one.
if "$probe" --list | grep -q fake_device_; then fail "the fake camera needs its switch"; fi

out="$("$probe" --use-fake-device-for-media-stream --open test123 --seconds 2 --out "$dir/cam.y4m")"
echo "$out"
tail -n 1 <<<"$out" | grep -q '^    receiver-input receiver' || fail "chain must end at the receiver"

read -r width height frames < <(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=width,height,nb_read_frames -of csv=p=0 "$dir/cam.y4m" | tr ',' ' ')
echo "ffprobe: ${width}x${height}, $frames frames"
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "size ${width}x${height}"
[ "$frames" -ge 100 ] || fail "only $frames frames"

# Two frames a second apart (60 frames) must differ.
first="$(ffmpeg -v error -i "$dir/cam.y4m" -vf 'select=eq(n\,10)' -frames:v 1 -f rawvideo - | md5sum)"
second="$(ffmpeg -v error -i "$dir/cam.y4m" -vf 'select=eq(n\,70)' -frames:v 1 -f rawvideo - | md5sum)"
[ "$first" != "$second" ] || fail "frames 10 and 70 are identical"
echo PASS
