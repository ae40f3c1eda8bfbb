#!/usr/bin/env bash
# One unlock against OpenSSL's bare PBKDF2 (600 000 iterations), measured in one run; goal ≤ 1.3×.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j2 --target bench_deverrouillage >/dev/null
sortie=$(mktemp)
"$build/scripts/bench/bench_deverrouillage" --benchmark_out="$sortie" --benchmark_out_format=json
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).benchmarks;
// CPU time: both run on one thread, and the machine is shared with other work.
const t = (n) => r.find((b) => b.name.startsWith(n + "/")).cpu_time;
const brut = t("Pbkdf2Brut"), dev = t("Deverrouillage");
console.log(`PBKDF2 brut ${brut.toFixed(1)} ms CPU, déverrouillage ${dev.toFixed(1)} ms CPU : ${(dev / brut).toFixed(3)}× (objectif ≤ 1,3×)`);
' "$sortie"
rm -f "$sortie"
