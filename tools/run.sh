#!/usr/bin/env bash
# Installs what is missing, builds, and runs Orvo Studio. Without a display it
# starts its own Xvfb and window manager (the window is then only visible to
# screenshots). Arguments are passed to the application.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/install-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/orvo-ccache}
build=${ORVO_BUILD_DIR:-$root/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" orvo-studio OrvoStudioFramework orvo-browser-host orvo-virtual-camera

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec tests/tools/with-display "$build/bin/orvo-studio" "$@"
fi
exec "$build/bin/orvo-studio" "$@"
