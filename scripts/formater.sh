#!/usr/bin/env bash
# Formats the C++ with clang-format and the web code with Prettier, in place.
# With --verifier it writes nothing: it names the files that are not formatted and fails.
set -uo pipefail
cd "$(dirname "$0")/.."

verifier=false
[ "${1:-}" = "--verifier" ] && verifier=true

mapfile -d '' cpp < <(find core server shell tests scripts/bench \( -name '*.cpp' -o -name '*.hpp' \) -print0)
# Prettier also skips what .gitignore lists (node_modules, builds, reports).
web=(
  "frontend/**/*.{ts,tsx,css,json,js,mjs}"
  "tests/e2e/**/*.{ts,tsx,json,js,mjs}"
  "tests/windows/**/*.{ts,json}"
  "scripts/**/*.{ts,json,js,mjs}"
)

if $verifier; then
  echec=0
  clang-format --dry-run --Werror "${cpp[@]}" || echec=1
  npx --no-install prettier --check --log-level warn "${web[@]}" || echec=1
  ((echec == 0)) || echo "Code non formaté : lancer « make format »." >&2
  exit "$echec"
fi
clang-format -i "${cpp[@]}" && npx --no-install prettier --write --log-level warn "${web[@]}"
