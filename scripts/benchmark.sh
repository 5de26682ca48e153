#!/usr/bin/env bash
# Builds and runs the block-process benchmark: ns per sample against the plain process and floors.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build/benchmark -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DFERROWICK_BUILD_TESTS=OFF -DFERROWICK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/benchmark --target ferrowick_benchmark
build/benchmark/tools/benchmark/ferrowick_benchmark --benchmark_min_time=0.5 "$@"
