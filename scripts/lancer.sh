#!/usr/bin/env bash
# Starts the application: its window when a display exists, else the host bridge, whose
# address (with its jeton) is printed to open in a browser on this machine.
set -euo pipefail
binaire=$1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$binaire"
fi
exec "$binaire" --sans-fenetre
