#!/usr/bin/env bash
# Export and restore of 10 000 records per module against OpenSSL's bare PBKDF2; goal: the rest ≤ 0.5 s.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j2 --target bench_sauvegarde >/dev/null
sortie=$(mktemp)
"$build/scripts/bench/bench_sauvegarde" --benchmark_out="$sortie" --benchmark_out_format=json
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).benchmarks;
// Wall time: the restore waits for the disk, which CPU time would leave out.
const m = (n) => r.find((b) => b.name.startsWith(n + "/") && b.aggregate_name === "median");
for (const n of ["Export", "Restauration"])
  console.log(`${n} ${m(n).real_time.toFixed(0)} ms, PBKDF2 brut ${m(n).pbkdf2_ms.toFixed(0)} ms : reste ${m(n).reste_ms.toFixed(0)} ms (objectif ≤ 500 ms)`);
' "$sortie"
rm -f "$sortie"
