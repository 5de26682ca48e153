#!/usr/bin/env bash
# Builds and runs the whole test suite: a release build, then the same suite under
# ThreadSanitizer and under AddressSanitizer with UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

# Editors need a display; xvfb-run gives each run its own.
on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

echo "=== test suite"
cmake -S . -B build/tests -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/tests
(cd build/tests && on_display ctest --output-on-failure -j "$(nproc)")

# The in-process suite again under the sanitizers; the module-level checks ran above.
for run in tsan:thread asan:address,undefined; do
    dir="build/${run%%:*}"
    echo "=== in-process suite under -fsanitize=${run#*:}"
    cmake -S . -B "$dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFERROWICK_SANITIZE="${run#*:}" >/dev/null
    cmake --build "$dir" --target ferrowick_tests
    on_display "$dir/tests/ferrowick_tests"
done

# The Windows module, cross-built here and checked under wine.
echo "=== Windows module under wine"
scripts/test-windows.sh
