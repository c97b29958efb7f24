#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   tools/test.sh            build (build/) and run all tests in parallel
#   tools/test.sh -L kit     pass further arguments to ctest
# ThreadSanitizer (build-tsan/) and AddressSanitizer (build-asan/) builds of the
# Qt-free libraries (the kit and the audio engine) run their tests too, unless
# ORVO_SKIP_TSAN=1 or ORVO_SKIP_ASAN=1.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/install-deps.sh

jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/orvo-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}

build=${ORVO_BUILD_DIR:-$root/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j "$jobs"

status=0
if [ "${ORVO_SKIP_TSAN:-0}" != 1 ]; then
  tsan=${ORVO_TSAN_BUILD_DIR:-$root/build-tsan}
  cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_TSAN=ON \
    -DORVO_BUILD_BENCHMARKS=OFF >/dev/null
  # The kit's threaded tests. The crash handler's tests are left out: they
  # crash on purpose, and ThreadSanitizer's own signal handling takes over.
  ninja -C "$tsan" -j "$jobs" kit_base_unittests kit_media_unittests kit_prefs_unittests \
    kit_gfx_unittests kit_mojo_unittests streamcore_webaudio_unittests
  echo "== ThreadSanitizer: the kit and the audio engine =="
  # TSan's own report makes a test fail (halt_on_error), so a race is a red run.
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$tsan" -j "$jobs" --output-on-failure -L '^(kit|streamcore)$' -E '^kit_crash_unittests[.]' --timeout 300 || status=1
fi

if [ "${ORVO_SKIP_ASAN:-0}" != 1 ]; then
  asan=${ORVO_ASAN_BUILD_DIR:-$root/build-asan}
  cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_ASAN=ON -DORVO_KIT_ONLY=ON \
    -DORVO_BUILD_BENCHMARKS=OFF >/dev/null
  ninja -C "$asan" -j "$jobs"
  echo "== AddressSanitizer: the kit and the audio engine =="
  # The crash handler's tests are left out for the same reason as above.
  ASAN_OPTIONS="detect_leaks=1" \
    ctest --test-dir "$asan" -j "$jobs" --output-on-failure -E '^kit_crash_unittests[.]' --timeout 300 || status=1
fi

echo "== All tests =="
# A test that fails is run once more before the run counts as failed: a few
# whole-program and tracing tests still fail now and then on a fully loaded
# machine. The first failure stays in the output above the retry.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --repeat until-pass:2 "$@" || status=1
exit $status
