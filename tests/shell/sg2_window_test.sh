#!/usr/bin/env bash
# Whole-program test of the main window's scene-graph backend, under its own
# display and window manager (run through tests/tools/with-display):
#   sg2_window_test.sh ORVO_STUDIO
# By default the window is drawn by the sg2 backend (Qt's scene-graph log
# names it); its pixels match the same window drawn by Qt's own software
# adaptation (QT_QUICK_BACKEND=software) within a small tolerance.
set -u

orvo=$1
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-sg2-window-test

# Share of pixels allowed to differ by more than the fuzz: anti-aliased
# edges of glyphs and rounded corners.
max_differing_permille=10

# Starts a fresh instance, saves its window as $1.png once drawn, stops it.
shoot() {
  local name=$1 window
  shift
  env "$@" QT_LOGGING_RULES=qt.scenegraph.general=true "$orvo" --data-path="$tmp/$name/data" \
    --persisted-data-path="$tmp/$name/documents" --skip-login > "$tmp/$name.log" 2>&1 &
  pid=$!
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' || { fail "$name: no window"; return 1; }
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)
  wait_until xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
  # Drawn and settled: two grabs a moment apart agree.
  local previous=
  for _ in $(seq 1 50); do
    import -window "$window" "$tmp/$name.png" 2>/dev/null
    local sum
    sum=$(md5sum < "$tmp/$name.png")
    [ "$sum" = "$previous" ] && break
    previous=$sum
    sleep 0.3
  done
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
}

wait_until wmctrl -m || { echo "FAIL: no window manager" >&2; exit 1; }

shoot sg2 || exit 1
grep -q "Loading backend sg2" "$tmp/sg2.log" || fail "the main window is not drawn by sg2: $(grep -i backend "$tmp/sg2.log")"
shoot software QT_QUICK_BACKEND=software || exit 1

read -r width height < <(identify -format '%w %h' "$tmp/sg2.png")
[ "$(identify -format '%w %h' "$tmp/software.png")" = "$width $height" ] \
  || fail "sizes differ: $width x $height and $(identify -format '%w x %h' "$tmp/software.png")"
# The number of pixels differing by more than 15% in a channel.
differing=$(compare -metric AE -fuzz 15% "$tmp/sg2.png" "$tmp/software.png" null: 2>&1 | cut -d' ' -f1)
allowed=$((width * height * max_differing_permille / 1000))
if ! [ "${differing%.*}" -le "$allowed" ] 2>/dev/null; then
  fail "$differing pixels differ (at most $allowed)"
  [ -n "${ORVO_TEST_ARTIFACTS:-}" ] && cp "$tmp/sg2.png" "$tmp/software.png" "$ORVO_TEST_ARTIFACTS/"
fi

[ "$failures" -eq 0 ]
