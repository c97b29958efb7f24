#!/usr/bin/env bash
# Starts the whole program COUNT times with usage reporting running and a
# loopback collector, and checks that every start reaches the main window and
# quits cleanly. A stress run for the reporter's start-up, not a CI test:
#   tests/tools/with-display tests/session/uma_start_stress.sh build/bin/orvo-studio [COUNT]
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
count=${2:-50}

# A collector that accepts every post and says nothing.
collector_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$collector_port" <<'PY' &
import http.server, sys
class Accept(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.send_response(200); self.end_headers()
    def log_message(self, *args): pass
http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Accept).serve_forever()
PY
collector_pid=$!
trap 'kill $collector_pid 2>/dev/null; harness_cleanup' EXIT

for i in $(seq 1 "$count"); do
  rm -rf "$HARNESS_DATA" "$HARNESS_DOCUMENTS"
  harness_run 'session.callLater(function() { session.shutdown(); }, 100);' \
    --uma-collector-url="http://127.0.0.1:$collector_port/"
  expect_status 0
  expect_log "Main window ready"
  expect_log "PrefsID: "
  [ "$harness_failures" -eq 0 ] || { echo "start $i of $count failed" >&2; break; }
done
harness_finish && echo "$count starts reached the main window"
