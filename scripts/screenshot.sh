#!/usr/bin/env bash
# Opens the plug-in's editor in a real window, without a host, and writes a PNG of what it shows.
# Runs under a virtual display (xvfb-run) when there is no display.
#
# Usage: scripts/screenshot.sh [output.png]   (default: build/screenshot/ferrowick-editor.png)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$repo/build/screenshot/ferrowick-editor.png}")
build_dir=$repo/build/screenshot

"$repo/scripts/setup.sh"

cmake -S "$repo" -B "$build_dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DFERROWICK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target ferrowick-screenshot

tool=$build_dir/tools/screenshot/ferrowick-screenshot
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$tool" "$output"
else
    "$tool" "$output"
fi
