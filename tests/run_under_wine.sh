#!/bin/sh
# Runs a Windows test program under Wine: run_under_wine.sh WINE PROGRAM.
# Under load Wine now and then fails to start a program at all (it ends
# with status 1 before the program runs), or kills one with SIGKILL as it
# ends, as the session it joined ends (windows_program_test.cpp's Started
# says the same of the programs). A run that wrote nothing of GoogleTest's
# or that SIGKILL ended was such a run, and is made again; five in a row
# would be the tests' fault.
set -u
output=$(mktemp)
trap 'rm -f "$output"' EXIT
attempt=1
while :; do
  "$1" "$2" >"$output" 2>&1
  status=$?
  if [ "$attempt" -ge 5 ] || { [ "$status" -ne 137 ] && grep -q '^\[==========\] Running ' "$output"; }; then
    cat "$output"
    exit "$status"
  fi
  echo "run_under_wine.sh: Wine did not run $2 through (status $status); once more" >&2
  attempt=$((attempt + 1))
done
