#!/usr/bin/env bash
# Runs each libFuzzer harness of tests/fuzz for a set time, starting from its committed seeds.
#   scripts/fuzzer.sh <fuzz build folder> <seconds per harness> [JUnit report]
# New inputs go to <build>/corpus/<name>, kept between runs, so the committed seeds stay as
# written; a failing input is written to <build>/echecs/<name>/ and the harness counts as failed.
# With a report, each harness is one test case, failed with the end of its output.
# After each harness, one line tells how far it went: the coverage edges ("cov:") libFuzzer last
# reported and the inputs it ran; the lines of every harness are repeated at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?dossier de compilation du fuzzing}
secondes=${2:?secondes par harnais}
rapport=${3:-}

# 1234567 → "1 234 567", as the counts are read in French.
milliers() { sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\| \)/\1 \2\3/' -e 'ta' <<<"$1"; }

echecs=0
cas=()
bilans=()
for source in tests/fuzz/*.cpp; do
  nom=$(basename "$source" .cpp)
  corpus="$build/corpus/$nom"
  artefacts="$build/echecs/$nom"
  mkdir -p "$corpus" "$artefacts"
  echo "== Fuzzing $nom ($secondes s)"
  # -timeout: one input over 10 s is a fault of its own (a loop or an exhausted stack).
  sortie=$("$build/fuzz/fuzz_$nom" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artefacts/" "$corpus" "tests/fuzz/corpus/$nom" 2>&1)
  etat=$?
  printf '%s\n' "$sortie" | grep -E '^(Done |SUMMARY|==[0-9]+==ERROR)' || true
  # The final stats line ("#N DONE cov: …") when the run ended on time, else the last progress line.
  aretes=$(printf '%s\n' "$sortie" | grep -oE 'cov: [0-9]+' | tail -n 1 | cut -d' ' -f2)
  executions=$(printf '%s\n' "$sortie" | sed -n 's/^stat::number_of_executed_units: *//p' | tail -n 1)
  bilans+=("fuzz_$nom : $(milliers "${aretes:-0}") arêtes (cov), $(milliers "${executions:-0}") exécutions")
  echo "${bilans[-1]}"
  if ((etat != 0)); then
    echecs=$((echecs + 1))
    printf '%s\n' "$sortie" | tail -n 60
    cas+=("<testcase name=\"fuzz_$nom\"><failure message=\"échec du fuzzing\">$(
      printf '%s\n' "$sortie" | tail -n 60 | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'
    )</failure></testcase>")
  else
    cas+=("<testcase name=\"fuzz_$nom\"/>")
  fi
done

echo "== Arêtes atteintes en $secondes s par harnais"
printf '%s\n' "${bilans[@]}"

if [ -n "$rapport" ]; then
  { echo '<testsuite name="fuzzing">'; printf '%s\n' "${cas[@]}"; echo '</testsuite>'; } >"$rapport"
fi
((echecs == 0))
