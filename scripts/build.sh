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

# A short drum pattern, synthesised in code, rendered through the installed plug-in: the dry and
# the shaped file, and a plot of both waveforms where the raised attacks show.
cmake --build build/plugin --target ferrowick-drums ferrowick-render
demo=out/demo
mkdir -p "$demo"
build/plugin/tools/drums/ferrowick-drums "$demo/drums-dry.wav" >/dev/null
build/plugin/tools/render/ferrowick-render "$demo/drums-dry.wav" "$demo/drums-shaped.wav" \
    --punch 70 --speed 25 --release 50 --output -10 \
    --plot "$demo/drums.png" --plugin "$HOME/.vst3/Ferrowick.vst3"
echo "Demo in $(pwd)/$demo: drums-dry.wav (as synthesised), drums-shaped.wav (through the plug-in),"
echo "drums.png (dry above, shaped below)"
