#!/usr/bin/env bash
# An X server that wants authorisation the designer lacks passes a mere
# socket probe: the designer must still say so in one line and run the tour
# headless, as for a display with no server.
#   refusing-display.sh DESIGNER WORK FIXTURES RUNSCRIPT
set -euo pipefail
designer=$1 work=$2 fixtures=$3 runscript=$4
mkdir -p "$work"
auth="$work/server.auth"
: > "$auth"
xauth -f "$auth" add :0 . "$(mcookie)" >/dev/null
Xvfb -displayfd 3 -auth "$auth" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(tr -d '\n' < "$work/display")"
# The designer has no cookie for it.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" XAUTHORITY=/nonexistent \
  cmake -DDESIGNER="$designer" -DWORK="$work/run" -DFIXTURES="$fixtures" \
  "-DFIRST_LINE=^Cannot open the display $display: running the demo tour .* under the offscreen platform" \
  -P "$runscript"
