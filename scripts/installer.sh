#!/usr/bin/env bash
# Installs, only when missing, the Debian and npm packages that build and test Velorin.
# Safe to run again and again: it does nothing when everything is present.
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(
  g++ cmake ninja-build pkg-config make clang-format ccache
  # The fuzzing build; clang only recommends its libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
  libsqlite3-dev libssl-dev nlohmann-json3-dev libasio-dev libbrotli-dev
  libwebkit2gtk-4.1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The Windows build: mingw-w64, Debian's sources of the libraries (dpkg-source; tclsh makes
  # the SQLite amalgamation), and wine to run its test suites.
  g++-mingw-w64-x86-64-posix dpkg-dev tcl wine wine64
  # Its installer (makensis), the icon drawn from the logo (rsvg-convert, icotool), and the
  # resources read back from the executable in the tests (wrestool).
  nsis librsvg2-bin icoutils
  # Documents: shaping and font subsets, bidirectional order, PDF streams, settings images, the
  # Arabic faces; the tests read the PDFs with the tools of a viewer.
  libharfbuzz-dev libfribidi-dev zlib1g-dev libpng-dev libwebp-dev fonts-noto-core qpdf poppler-utils
  nodejs npm
  xvfb xauth chromium fonts-roboto-unhinted
  # The QR tests read the symbols back with a standard decoder.
  zbar-tools
)
manquants=()
for paquet in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" || manquants+=("$paquet")
done
# A machine may carry its own Node.js outside Debian's packages; keep it.
if command -v node >/dev/null && command -v npm >/dev/null; then
  manquants=("${manquants[@]/nodejs}"); manquants=("${manquants[@]/npm}")
fi
read -r -a manquants <<<"${manquants[*]}"
if ((${#manquants[@]})); then
  echo "Installation des paquets Debian manquants : ${manquants[*]}"
  sudo_si_besoin=()
  [ "$(id -u)" -eq 0 ] || sudo_si_besoin=(sudo)
  "${sudo_si_besoin[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

# npm packages: reinstall only when the lock file changed since the last install.
empreinte=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f node_modules/.velorin-lock ] || [ "$(cat node_modules/.velorin-lock)" != "$empreinte" ]; then
  echo "Installation des paquets npm du front end"
  (PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
  echo "$empreinte" >node_modules/.velorin-lock
fi
