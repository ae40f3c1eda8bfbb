#!/usr/bin/env bash
# Parse time of a 4 MiB JSON body: a list of empty objects against a list of plain numbers.
# Usage: scripts/bench/lire_json.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target bench_lire_json
"$build/scripts/bench/bench_lire_json" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
