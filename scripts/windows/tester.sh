#!/usr/bin/env bash
# Runs the Windows build's GoogleTest suites under wine, each into its own XML report, and the
# end-to-end checks of velorin.exe itself; writes <results>/windows.xml for the closing count.
# A suite that crashed before writing its report counts as one failure.
#   scripts/windows/tester.sh <Windows build folder> <results folder>
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1
resultats=$2
rapports="$build/rapports-wine"
rm -rf "$rapports" && mkdir -p "$rapports"
wine=scripts/windows/wine.sh

for suite in tests_core tests_server tests_shell; do
  echo "-- $suite.exe (wine)"
  # The report path is given the Windows way; Z: is wine's view of the whole Linux tree.
  "$wine" "$build/tests/$suite.exe" --gtest_output="xml:Z:$(realpath "$rapports")/$suite.xml" --gtest_brief=1 |
    tr -d '\r'
done

echo "-- velorin.exe (wine)"
VELORIN_JUNIT="$PWD/$rapports/velorin-exe.xml" npx playwright test -c tests/windows/playwright.config.ts

{
  echo '<testsuites name="windows">'
  for suite in tests_core tests_server tests_shell velorin-exe; do
    if [ -s "$rapports/$suite.xml" ]; then
      sed '1{/^<?xml/d}' "$rapports/$suite.xml"
    else
      echo "<testsuite name=\"$suite\"><testcase name=\"$suite (wine)\"><failure message=\"rapport absent\"/></testcase></testsuite>"
    fi
  done
  echo '</testsuites>'
} >"$resultats/windows.xml"
