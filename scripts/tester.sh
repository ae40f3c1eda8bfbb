#!/usr/bin/env bash
# Checks the formatting, runs every suite (C++ through CTest, then again under ASan and UBSan;
# Vitest; Playwright end-to-end over tests/e2e/**/*.e2e.ts in Debian's Chromium; each fuzzing
# harness a few seconds over its corpus; the Windows build's suites and velorin.exe under wine),
# each into a JUnit report, then prints one line "N passed, N failed" over all of them.
#   scripts/tester.sh [build folder] [fuzzing build folder] [Windows build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
build_fuzz=${2:-build-fuzz}
build_windows=${3:-build-windows}
resultats="$build/resultats"
rm -rf "$resultats"
mkdir -p "$resultats"
source scripts/chrono.sh

# The check writes no report of its own: one test case stands for it, failed with its output.
verifier_mise_en_forme() {
  local sortie etat
  sortie=$(./scripts/formater.sh --verifier 2>&1)
  etat=$?
  [ -z "$sortie" ] || echo "$sortie"
  {
    echo '<testsuite name="mise en forme"><testcase name="make format-check">'
    if ((etat != 0)); then
      echo '<failure message="code non formaté">'
      printf '%s\n' "$sortie" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'
      echo '</failure>'
    fi
    echo '</testcase></testsuite>'
  } >"$resultats/format.xml"
}

bout_en_bout() {
  if [ -n "${DISPLAY:-}" ]; then
    VELORIN_JUNIT="$PWD/$resultats/e2e.xml" npx playwright test -c tests/e2e/playwright.config.ts
  else
    VELORIN_JUNIT="$PWD/$resultats/e2e.xml" xvfb-run -a -s "-screen 0 1600x1000x24" \
      npx playwright test -c tests/e2e/playwright.config.ts
  fi
}

etape() {
  echo "== $1"
  chronometrer "$@"
}

etape "Mise en forme (clang-format, Prettier)" verifier_mise_en_forme
etape "Tests C++ (CTest)" \
  ctest --test-dir "$build" --output-on-failure --output-junit "$PWD/$resultats/ctest.xml" -j2
etape "Tests C++ sous ASan et UBSan (CTest, compilation du fuzzing)" \
  ctest --test-dir "$build_fuzz" --output-on-failure --output-junit "$PWD/$resultats/ctest-asan.xml" -j2
etape "Tests C++, velorin.exe et installateur sous Windows (wine)" \
  ./scripts/windows/tester.sh "$build_windows" "$resultats"
etape "Tests front end (Vitest)" \
  sh -c "cd frontend && npx vitest run --reporter=default --reporter=junit --outputFile.junit=../$resultats/vitest.xml"
etape "Tests de bout en bout (Playwright, Chromium de Debian)" bout_en_bout
etape "Fuzzing (libFuzzer, ASan, UBSan), 5 s par harnais" ./scripts/fuzzer.sh "$build_fuzz" 5 "$resultats/fuzz.xml"

if [ -s "${VELORIN_DUREES:-}" ]; then
  echo "== Durées des étapes"
  awk -F '\t' '{ printf "  %-62s %7.1f s\n", $1, $2 / 1000; total += $2 }
    END { printf "  %-62s %7.1f s (%d min %02d s)\n", "Total", total / 1000, total / 60000, (total / 1000) % 60 }' \
    "$VELORIN_DUREES"
fi
node scripts/bilan-tests.mjs "$resultats"
