#!/usr/bin/env bash
# Sets up the machine, builds with address and undefined-behaviour sanitizers, runs the tests,
# a short monkey soak and each fuzzer for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan "$@"
build/asan/pipwick_monkey --game build/asan/pipwick --content content --commands 5000 --seed 1
bash scripts/fuzz.sh 60
