#!/usr/bin/env bash
# Sets up the machine, builds with address and undefined-behaviour sanitizers and the release
# build (both with warnings as errors), runs the tests (each test alone, each test program whole
# and every benchmark once), a short monkey soak and each fuzzer for a minute, and ends with one
# summary. Each step's whole output is kept in build/logs/STEP.log; the terminal gets only what
# is not routine (warnings, errors, failures, verdicts). Arguments go to ctest. The exit status
# is that of the first step that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
logs=build/logs
mkdir -p "$logs"
started=$SECONDS
summary=()

duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

finish() {
  echo
  if [ "$1" -eq 0 ]; then echo "test.sh: passed in $(duration $((SECONDS - started)))"
  else echo "test.sh: FAILED (exit $1) after $(duration $((SECONDS - started)))"; fi
  printf '  %s\n' "${summary[@]}"
  exit "$1"
}

# step NAME HIDDEN VERDICT COMMAND...: runs COMMAND with its output in build/logs/NAME.log and
# on the terminal but for the lines matching HIDDEN (an extended regex of routine lines); the
# log's lines matching VERDICT (if given) join the summary.
step() {
  local name=$1 hidden=$2 verdict=$3
  shift 3
  local log="$logs/$name.log" begin=$SECONDS status
  echo "== $name"
  set +e
  "$@" 2>&1 | tee "$log" | grep --line-buffered -vE "$hidden"
  status=${PIPESTATUS[0]}
  set -e
  local result=""
  [ -z "$verdict" ] || result=$(grep -E "$verdict" "$log" | paste -sd ';' | sed 's/;/; /g' || true)
  summary+=("$(printf '%-13s %6s  %s' "$name" "$(duration $((SECONDS - begin)))" \
    "$([ "$status" -eq 0 ] && echo "${result:-done}" || echo "FAILED (exit $status), see $log")")")
  [ "$status" -eq 0 ] || finish "$status"
}

ninja_progress='^\[[0-9]+/[0-9]+\] |^ninja: no work to do|^-- |^Preset CMake variables:|^  [A-Z_]+=|^$'
step setup '^$' '^setup:' bash scripts/setup.sh
step build-asan "$ninja_progress" '' bash -c 'cmake --preset asan && cmake --build --preset asan -j "$(nproc)"'
step build-release "$ninja_progress" '' bash -c 'cmake --preset release && cmake --build --preset release -j "$(nproc)"'
step tests '^ +Start +[0-9]+: |Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^$' \
  'tests passed, .* tests failed out of' ctest --preset asan "$@"
step soak '^$' '^pipwick_monkey: ' \
  build/asan/pipwick_monkey --game build/asan/pipwick --content content --commands 5000 --seed 1
step fuzzers "$ninja_progress"'|^INFO: |^Running: |^Executed |^\*\*\* ' '^fuzz: ' \
  bash scripts/fuzz.sh 60
finish 0
