#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs each for SECONDS (default 60):
# first on the regression inputs of tests/robust/fuzz_inputs/TARGET, then fuzzing from the
# seeds, keeping what it learns in build/fuzz/corpus/TARGET. A finding stops with exit 1 and
# leaves the input in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)"

declare -A seeds=(
  [scene_load]="content/scenes tests/fixtures/play/scenes tests/fixtures/content/scenes"
  [scripted_play]="fuzz/seeds/scripted_play"
  [feed_parse]="fuzz/seeds/feed_parse"
)
mkdir -p build/fuzz/findings
for target in scene_load scripted_play feed_parse; do
  fuzzer="build/fuzz/fuzz/fuzz_$target"
  regressions="tests/robust/fuzz_inputs/$target"
  if compgen -G "$regressions/*" > /dev/null; then
    "$fuzzer" -rss_limit_mb=2048 -timeout=20 "$regressions"/*
  fi
  corpus="build/fuzz/corpus/$target"
  log="build/fuzz/findings/$target.log"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the seed folders are words
  if ! "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
      "$corpus" ${seeds[$target]} > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target found a fault (input and log in build/fuzz/findings/)"
    exit 1
  fi
  echo "fuzz: $target: $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') inputs in ${seconds} s, no finding"
done
