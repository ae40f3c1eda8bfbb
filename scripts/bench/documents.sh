#!/usr/bin/env bash
# A4 PDF documents: a 60-row and a 1,000-row landscape list statement (time and bytes), and the
# first document of a fresh process (fonts loaded on the way), median of 5 processes; beside
# them, the same statement made by pdfmake on node (npm devDependency) with the same fonts.
# Goals: ≤ 50 ms and ≤ 40 KB for 60 rows, ≤ 300 ms for 1,000 rows, first document ≤ 150 ms; the
# 60 rows with a 5000 × 5000 PNG logo, as saving the settings leaves it, ≤ 1.2 × the same without.
# Usage: scripts/bench/documents.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j2 --target bench_documents >/dev/null
bench="$build/scripts/bench/bench_documents"
sortie=$(mktemp)
"$bench" --benchmark_out="$sortie" --benchmark_out_format=json --benchmark_min_time=1 >/dev/null
premiers=$(for _ in 1 2 3 4 5; do "$bench" --premier; done)
pdfmake=$(node scripts/bench/pdfmake-etat.mjs)
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).benchmarks;
const pm = Object.fromEntries(process.argv[3].trim().split("\n").map((l) => JSON.parse(l)).map((m) => [m.lignes, m]));
const ko = (o) => `${(o / 1024).toFixed(1)} Ko`;
const sansLogo = r.find((b) => b.name === "EtatPdf/60");
for (const b of r) {
  const n = Number(b.name.split("/")[1]);
  if (b.name.startsWith("EtatPdfAvecLogo")) {
    console.log(`${n} lignes avec un logo PNG de 5000 × 5000 (réduit quand les paramètres sont enregistrés) : ${b.real_time.toFixed(1)} ms, ${(b.real_time / sansLogo.real_time).toFixed(2)} × le même sans logo (temps processeur : ${(b.cpu_time / sansLogo.cpu_time).toFixed(2)} ×)`);
    continue;
  }
  console.log(`${n} lignes : ${b.real_time.toFixed(1)} ms, ${ko(b.octets)}, ${b.pages} pages | pdfmake ${pm[n].ms.toFixed(0)} ms, ${ko(pm[n].octets)}`);
}
const premiers = process.argv[2].trim().split("\n").map(Number).sort((a, b) => a - b);
console.log(`premier document du processus (60 lignes) : ${premiers[2].toFixed(1)} ms (médiane de 5, de ${premiers[0].toFixed(1)} à ${premiers[4].toFixed(1)}) | pdfmake ${pm[60].premier.toFixed(0)} ms`);
' "$sortie" "$premiers" "$pdfmake"
rm -f "$sortie"
