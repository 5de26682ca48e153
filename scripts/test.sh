#!/usr/bin/env bash
# Builds and runs the whole test suite: a release build, then the same suite under
# ThreadSanitizer and under AddressSanitizer with UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

run_suite() {
    local name=$1
    shift
    echo "=== test suite: $name"
    cmake -S . -B "build/$name" -G Ninja -Wno-dev "$@" >/dev/null
    cmake --build "build/$name"
    # Editors need a display; xvfb-run gives each run its own.
    (cd "build/$name" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)")
}

run_suite tests -DCMAKE_BUILD_TYPE=Release
run_suite tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERROWICK_SANITIZE=thread
run_suite asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERROWICK_SANITIZE=address,undefined
