#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 module on this Debian machine from the same CMake project as
# the Linux build, then checks that the DLL is one a Windows host can load on its own.
#
# Usage: scripts/build-windows.sh [--tests]
# Result: build/windows/Ferrowick_artefacts/Release/VST3/Ferrowick.vst3 (a VST3 bundle whose
# Contents/x86_64-win/Ferrowick.vst3 is the DLL). With --tests, also the Windows test host
# build/windows-tests/ferrowick_windows_tests.exe (tests/windows; scripts/test-windows.sh runs it).
set -euo pipefail
shopt -s inherit_errexit
trap '[ $? -eq 0 ] || echo "build-windows: failed" >&2' EXIT

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$repo/build/windows
tests_dir=$repo/build/windows-tests
deps_dir=$repo/build/windows-deps
with_tests=no
if [ "${1:-}" = --tests ]; then
  with_tests=yes
fi

"$repo/scripts/windows-deps.sh" "$deps_dir"

# Debian's JUCE package; its prebuilt juceaide runs on this machine during the build.
juce_config=$(dpkg -L juce-modules-source | grep '/JUCEConfig\.cmake$' | head -n 1)
cross=(-G Ninja -Wno-dev
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/MinGW-w64-x86_64.cmake"
  -DCMAKE_BUILD_TYPE=Release
  -DJUCE_DIR="$(dirname "$juce_config")"
  -DFERROWICK_WINDOWS_DEPS_PREFIX="$deps_dir/prefix")

cmake -S "$repo" -B "$build_dir" "${cross[@]}" -DFERROWICK_BUILD_TESTS=OFF
if [ "$with_tests" = yes ]; then
  # It finds the module, and what else it reads, at their places under build/ by default.
  cmake -S "$repo/tests/windows" -B "$tests_dir" "${cross[@]}"
  # Module and test host side by side: each build waits mostly on one large JUCE source file.
  cmake --build "$tests_dir" --parallel "$(nproc)" &
  tests_build=$!
fi
module_status=0
cmake --build "$build_dir" --target Ferrowick_VST3 --parallel "$(nproc)" || module_status=$?
if [ "$with_tests" = yes ]; then
  wait "$tests_build"
fi
if [ "$module_status" != 0 ]; then exit "$module_status"; fi

dll=$(find "$build_dir" -type f -path '*/Ferrowick.vst3/Contents/x86_64-win/Ferrowick.vst3' | head -n 1)
if [ -z "$dll" ]; then
  echo "build-windows: no Ferrowick.vst3/Contents/x86_64-win/Ferrowick.vst3 under $build_dir" >&2
  exit 1
fi

headers=$(x86_64-w64-mingw32-objdump -p "$dll")
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | awk 'NR > 1 && /\]/ { print $NF }')
imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
failed=no

for name in GetPluginFactory InitDll ExitDll; do
  if ! grep -qx "$name" <<<"$exports"; then
    echo "build-windows: the DLL does not export $name" >&2
    failed=yes
  fi
done

# A host has none of MinGW's runtime DLLs nor our third-party libraries: all are linked in.
foreign=$(grep -i -E '^(libstdc\+\+|libgcc|libwinpthread|zlib|libz|libpng|libjpeg)' <<<"$imports" || true)
if [ -n "$foreign" ]; then
  echo "build-windows: the DLL needs DLLs no host has: $(tr '\n' ' ' <<<"$foreign")" >&2
  failed=yes
fi

# Both subsystems are compiled into the module, the editor with the skin: the classes' RTTI names
# and the skin's bytes must be in it. The editor's part is checked once editor/ has sources.
classes=(BrisvaneAudioProcessor)
skins=()
if compgen -G "$repo/editor/*.cpp" >/dev/null; then
  classes+=(BrisvaneAudioProcessorEditor)
  skins=("$repo"/resources/*.png)
fi
strings=$(x86_64-w64-mingw32-strings "$dll")
for class in "${classes[@]}"; do
  if ! grep -qx "[0-9]*$class" <<<"$strings"; then
    echo "build-windows: the DLL lacks $class" >&2
    failed=yes
  fi
done
for skin in "${skins[@]}"; do
  if ! python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read() not in open(sys.argv[1], "rb").read())' \
    "$dll" "$skin"; then
    echo "build-windows: the DLL lacks the skin $(basename "$skin")" >&2
    failed=yes
  fi
done

echo "build-windows: $dll ($(stat -c %s "$dll") bytes)"
echo "build-windows: exports $(tr '\n' ' ' <<<"$exports")"
echo "build-windows: imports $(tr '\n' ' ' <<<"$imports")"
if [ "$failed" = yes ]; then exit 1; fi
