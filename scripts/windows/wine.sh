#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own prefix (created on first use, under
# the Windows build folder), with no display and no prompt to install Mono or Gecko.
#   scripts/windows/wine.sh <program.exe> [arguments…]
set -euo pipefail
racine_projet=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$racine_projet/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# Arguments and environment cross from Linux to Windows in the locale's charset: UTF-8, so
# "C:\données Hélène" arrives whole whatever locale the caller had.
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  { /usr/lib/wine/wineserver64 -w || wineserver -w; } 2>/dev/null || true
fi
# Wine's null display driver: windows exist without being shown, so velorin.exe's hidden window
# hears taskkill (WM_CLOSE), the clean stop of a desktop program that has no console.
if [ ! -f "$WINEPREFIX/.velorin-sans-affichage" ]; then
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  { /usr/lib/wine/wineserver64 -w || wineserver -w; } 2>/dev/null || true
  touch "$WINEPREFIX/.velorin-sans-affichage"
fi
exec "$wine" "$@"
