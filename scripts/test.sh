#!/usr/bin/env bash
# Sets up the machine, builds with address and undefined-behaviour sanitizers, runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan "$@"
