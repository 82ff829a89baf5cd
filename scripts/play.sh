#!/usr/bin/env bash
# Sets up the machine, builds the game (not the tests and benchmarks) and starts it in a window.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target pipwick
exec build/release/pipwick "$@"
