#!/usr/bin/env bash
# Runs each libFuzzer harness of tests/fuzz for a set time, starting from its committed seeds.
#   scripts/fuzzer.sh <fuzz build folder> <seconds per harness> [JUnit report]
# New inputs go to <build>/corpus/<name>, kept between runs, so the committed seeds stay as
# written; a failing input is written to <build>/echecs/<name>/ and the harness counts as failed.
# With a report, each harness is one test case, failed with the end of its output.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?dossier de compilation du fuzzing}
secondes=${2:?secondes par harnais}
rapport=${3:-}

echecs=0
cas=()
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
  printf '%s\n' "$sortie" | grep -E '^(stat::number_of_executed_units|Done |SUMMARY|==[0-9]+==ERROR)' || true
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

if [ -n "$rapport" ]; then
  { echo '<testsuite name="fuzzing">'; printf '%s\n' "${cas[@]}"; echo '</testsuite>'; } >"$rapport"
fi
((echecs == 0))
