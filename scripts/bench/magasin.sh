#!/usr/bin/env bash
# Store benchmarks side by side with IndexedDB in Debian's Chromium; prints each ratio.
# Usage: scripts/bench/magasin.sh [build folder] [write rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target bench_magasin
node scripts/bench/comparer.mjs "$build" "${2:-3}"
