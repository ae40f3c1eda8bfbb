#!/usr/bin/env bash
# Runs one stage of `make test` and adds its name and wall-clock milliseconds to the file that
# VELORIN_DUREES names, for the table printed at the end; without it, just runs the command.
# Run it, or source it for the function, which also times a shell function.
#   scripts/chrono.sh "<étape>" <commande> [arguments…]
chronometrer() {
  local etape=$1 debut etat
  shift
  if [ -z "${VELORIN_DUREES:-}" ]; then
    "$@"
    return
  fi
  debut=$(date +%s%N)
  "$@"
  etat=$?
  printf '%s\t%s\n' "$etape" "$((($(date +%s%N) - debut) / 1000000))" >>"$VELORIN_DUREES"
  return $etat
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  chronometrer "$@"
  exit $?
fi
