#!/usr/bin/env bash
# Checks the Windows x64 VST3 module under wine as a Windows VST3 host sees it. Cross-builds the
# module and our Windows test host (scripts/build-windows.sh --tests), renders the Linux reference
# natively (tests/windows), then runs the test host under wine in a prefix of its own: first the
# checks that need no display, then, with a fresh wineserver, the editor under Xvfb.
#
# Usage: scripts/test-windows.sh
# Leaves the editor's screenshot in build/windows/editor-screenshot.png, the wine prefix in
# build/windows/wineprefix and the logs in build/windows-logs. Exits non-zero on any failure.
set -euo pipefail
shopt -s inherit_errexit
trap '[ $? -eq 0 ] || echo "test-windows: failed" >&2' EXIT

repo=$(cd "$(dirname "$0")/.." && pwd)
reference_dir=$repo/build/windows-reference
log_dir=$repo/build/windows-logs
test_host=$repo/build/windows-tests/ferrowick_windows_tests.exe
screenshot=$repo/build/windows/editor-screenshot.png
started=$SECONDS

"$repo/scripts/windows-deps.sh" --tests
mkdir -p "$log_dir"

# Prints the end of a failed step's log.
show_failure() {
  tail -n 40 "$log_dir/$1.log" >&2
  echo "test-windows: $1 failed, see $log_dir/$1.log" >&2
}

# The Linux reference builds natively while the cross builds run.
(
  cmake -S "$repo/tests/windows" -B "$reference_dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release
  cmake --build "$reference_dir" --parallel "$(nproc)"
  "$reference_dir/ferrowick-linux-reference" "$reference_dir/linux-reference.bin"
) >"$log_dir/linux-reference.log" 2>&1 &
reference_job=$!

builds_ok=yes
if ! "$repo/scripts/build-windows.sh" --tests >"$log_dir/build-windows.log" 2>&1; then
  show_failure build-windows
  builds_ok=no
fi
if ! wait "$reference_job"; then
  show_failure linux-reference
  builds_ok=no
fi
if [ "$builds_ok" = no ]; then exit 1; fi
grep -h '^build-windows: \|^ferrowick-linux-reference: ' "$log_dir/build-windows.log" \
  "$log_dir/linux-reference.log"
echo "test-windows: built in $((SECONDS - started)) s"

export WINEPREFIX=$repo/build/windows/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono nor Gecko: wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$log_dir/wineboot.log" 2>&1 || {
    show_failure wineboot
    exit 1
  }
fi
# A prefix's wineserver lives on until its last program has ended; one hung for a minute is ended.
timeout 60 wineserver -w || wineserver -k

passed=0
failed=0
# Runs the test host on the suites that the gtest filter $2 selects, in front of it the rest of
# the arguments (a display for it), with the output also in $log_dir/$1.log, and adds its counts
# to the totals. A run that fails outside its tests (no summary, or a bad status with none of its
# tests failed) counts as one failure more.
run_test_host() {
  local name=$1 filter=$2 status=0
  shift 2
  local log=$log_dir/$name.log
  # wine ends every line with a carriage return. The next run needs a wineserver of its own, with
  # or without a display; waiting for this one inside the run also lets the display outlive it.
  # shellcheck disable=SC2016 # expanded by the inner shell
  "$@" bash -c 'timeout 600 wine "$0" --gtest_filter="$1"; status=$?
    timeout 60 wineserver -w || wineserver -k
    exit $status' "$test_host" "$filter" 2>&1 | tr -d '\r' | tee "$log" || status=$?
  local run_passed run_failed
  run_passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log")
  run_failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log")
  if [ -z "$run_passed" ] || { [ "$status" != 0 ] && [ -z "$run_failed" ]; }; then
    echo "test-windows: the $name run failed outside its tests (status $status)" >&2
    run_failed=$((${run_failed:-0} + 1))
  fi
  passed=$((passed + ${run_passed:-0}))
  failed=$((failed + ${run_failed:-0}))
}

# Every suite whose name holds "Editor" opens a window: JUCE under wine crashes on that without
# a display, so those run under Xvfb, the rest without any display.
rm -f "$screenshot"
run_test_host host-checks '-*Editor*'
run_test_host editor-checks '*Editor*' xvfb-run -a -s "-screen 0 1280x1024x24"
if [ -s "$screenshot" ]; then
  echo "test-windows: editor screenshot in $screenshot"
else
  echo "test-windows: no editor screenshot at $screenshot" >&2
  failed=$((failed + 1))
fi

echo "test-windows: done in $((SECONDS - started)) s"
echo "windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
