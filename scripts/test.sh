#!/usr/bin/env bash
# Installs what is missing, configures from scratch, builds and runs every test.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"

bash scripts/installa-dipendenze.sh

build=build/test
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
