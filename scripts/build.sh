#!/usr/bin/env bash
# Builds the Ferrowick VST3 plug-in and installs it into ~/.vst3, where Linux hosts look for it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build/plugin -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DFERROWICK_BUILD_TESTS=OFF >/dev/null
cmake --build build/plugin --target Ferrowick_VST3

bundle=build/plugin/Ferrowick_artefacts/Release/VST3/Ferrowick.vst3
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Ferrowick.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Ferrowick.vst3"
