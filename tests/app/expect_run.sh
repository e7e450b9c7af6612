#!/usr/bin/env bash
# Runs a command and checks how it ended: expect_run.sh CODE PATTERN COMMAND...
# Passes only when COMMAND exits with CODE and its whole output (stdout and stderr, one stream)
# matches PATTERN, a Perl regular expression over all its lines.
set -uo pipefail
code=$1 pattern=$2
shift 2
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -ne "$code" ]; then
  echo "expect_run: exit code $status, not $code" >&2
  exit 1
fi
if ! grep -Pzq "\\A${pattern}\\z" "$output"; then
  echo "expect_run: the output does not match: $pattern" >&2
  exit 1
fi
