#!/usr/bin/env bash
# Runs the colour dialog's benchmarks as a screen reader's user has them: on
# a virtual X display, with a session bus, the accessibility bus and its
# registry up (started here by a first client, as a screen reader starts
# them) and Qt's accessibility bridge forced on. Run inside xvfb-run.
set -euo pipefail
eval "$(dbus-launch --sh-syntax)"
trap 'kill "$DBUS_SESSION_BUS_PID"' EXIT
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0)'
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
