#!/bin/bash
# The fake camera end to end: listed as the capture service lists it, then
# recorded for two seconds through the capture service and checked with
# ffprobe: 1920x1080, a stream of frames, a moving picture, and a format
# chain that runs through the receiver. Two consumers of the camera share
# one device.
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
tail -n 2 <<<"$out" | head -n 1 | grep -q '^    receiver-input receiver' \
  || fail "the chain must reach the receiver"
tail -n 1 <<<"$out" | grep -q '^    renderer-output renderer' || fail "the chain must end at the renderer"

read -r width height frames < <(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=width,height,nb_read_frames -of csv=p=0 "$dir/cam.y4m" | tr ',' ' ')
echo "ffprobe: ${width}x${height}, $frames frames"
[ "$width" = 1920 ] && [ "$height" = 1080 ] || fail "size ${width}x${height}"
# The rate itself depends on the machine's load (bench/ measures it); two
# seconds at 60 frames a second give far more than this on any machine.
[ "$frames" -ge 30 ] || fail "only $frames frames"

# Frames some way apart must differ.
first="$(ffmpeg -v error -i "$dir/cam.y4m" -vf 'select=eq(n\,5)' -frames:v 1 -f rawvideo - | md5sum)"
second="$(ffmpeg -v error -i "$dir/cam.y4m" -vf 'select=eq(n\,25)' -frames:v 1 -f rawvideo - | md5sum)"
[ "$first" != "$second" ] || fail "frames 5 and 25 are identical"
# Two consumers of one camera: the device is opened once and both see its frames.
shared="$("$probe" --use-fake-device-for-media-stream --open test123 --seconds 1 --consumers 2 \
  --v=3 2>"$dir/shared.log")"
echo "$shared"
opened="$(grep -c 'Creating initial device: fake_device_0' "$dir/shared.log" || true)"
[ "$opened" = 1 ] || fail "the camera was opened $opened times for two consumers"
first_count="$(sed -n 's/^frames: //p' <<<"$shared")"
second_count="$(sed -n 's/^consumer 1 frames: //p' <<<"$shared")"
[ "${first_count:-0}" -gt 0 ] && [ "$first_count" = "$second_count" ] \
  || fail "consumers saw $first_count and $second_count frames"

echo PASS
