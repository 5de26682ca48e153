#!/usr/bin/env bash
# Prepares this Debian machine for the Windows x64 cross build: installs the MinGW-w64 toolchain
# and Windows zlib from Debian, then builds static Windows libpng and libjpeg-turbo (JUCE's image
# loaders need them and Debian ships no MinGW build of either) from Debian's own source packages.
# Work already done is skipped, so a second run only checks.
#
# Usage: scripts/windows-deps.sh [--tests] [DEPS_DIR]      (default: build/windows-deps)
# The libraries land in DEPS_DIR/prefix. With --tests, also installs what the checks of the
# module under wine need (scripts/test-windows.sh): GoogleTest's sources, 64-bit wine alone (no
# i386 packages) and Xvfb.
set -euo pipefail
shopt -s inherit_errexit
trap '[ $? -eq 0 ] || echo "windows-deps: failed" >&2' EXIT

repo=$(cd "$(dirname "$0")/.." && pwd)
packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev cmake ninja-build
  juce-modules-source)
if [ "${1:-}" = --tests ]; then
  packages+=(g++ googletest wine wine64 xvfb xauth)
  shift
fi
deps_dir=${1:-$repo/build/windows-deps}
mkdir -p "$deps_dir"
deps_dir=$(cd "$deps_dir" && pwd)
prefix=$deps_dir/prefix
toolchain=$repo/cmake/MinGW-w64-x86_64.cmake
source "$repo/scripts/apt-get.sh"

as_root=()
# As root, apt would download into our folder unsandboxed anyway, and warn about it.
sandbox=(-o APT::Sandbox::User=root)
if [ "$(id -u)" != 0 ]; then
  as_root=(sudo)
  sandbox=()
fi

# Runs a command with its output in $deps_dir/log/$1.log, shown only when the command fails.
logged() {
  local log=$deps_dir/log/$1.log
  shift
  mkdir -p "$deps_dir/log"
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "windows-deps: failed, see $log" >&2
    return 1
  fi
}

apt_updated=no
apt_update() {
  if [ "$apt_updated" = no ]; then
    apt_get update -qq
    apt_updated=yes
  fi
}

is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing=()
for package in "${packages[@]}"; do
  is_installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows-deps: installing ${missing[*]}"
  apt_update
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

source_versions() {
  { apt-cache showsrc "$1" 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -r -V
}

# apt-get source needs deb-src entries: mirror the binary entries of Debian's own suites.
add_deb_src() {
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    sed -E 's/^Types:.*/Types: deb-src/' "$deb822" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep -h -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb[[:space:]]/deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  apt_updated=no
}

# Unpacks Debian's source package $1, with Debian's patches, into $deps_dir/src/$1.
unpack_source() {
  local name=$1 download=$deps_dir/src/download-$1 tree=$deps_dir/src/$1
  [ -d "$tree" ] && return
  apt_update
  local versions
  versions=$(source_versions "$name")
  if [ -z "$versions" ]; then
    add_deb_src
    apt_update
    versions=$(source_versions "$name")
  fi
  rm -rf "$download"
  mkdir -p "$download" "$deps_dir/log"
  # Newest version first: a mirror may list a version whose files it does not hold yet.
  local version fetched=no
  for version in $versions; do
    # Only downloads into our folder: apt-get source takes no lock to wait for.
    if (cd "$download" && apt-get source -qq --download-only "${sandbox[@]}" "$name=$version" \
      >"$deps_dir/log/fetch-$name-$version.log" 2>&1); then
      fetched=yes
      break
    fi
    rm -f "$download"/*
  done
  if [ "$fetched" = no ]; then
    echo "windows-deps: could not fetch the source of $name (see $deps_dir/log)" >&2
    exit 1
  fi
  (cd "$download" && logged "unpack-$name" dpkg-source -x ./*.dsc "$tree.partial")
  mv "$tree.partial" "$tree"
  rm -rf "$download" "$deps_dir"/src/*.orig.tar.*
}

cross_cmake_build() {
  local source=$1 build=$2
  shift 2
  local name
  name=$(basename "$build")
  name=${name#build-}
  rm -rf "$build"
  logged "configure-$name" cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  logged "build-$name" cmake --build "$build" --parallel "$(nproc)"
  logged "install-$name" cmake --install "$build"
}

# A stamp in the prefix marks each library as finished.
if [ ! -f "$prefix/libjpeg-turbo.done" ]; then
  echo "windows-deps: building libjpeg-turbo for Windows"
  unpack_source libjpeg-turbo
  tree=$deps_dir/src/libjpeg-turbo
  cross_cmake_build "$tree" "$deps_dir/build-libjpeg-turbo" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
  # JUCE includes libjpeg with JPEG_INTERNALS, which needs the library's private headers too.
  cp "$tree/jpegint.h" "$deps_dir/build-libjpeg-turbo/jconfigint.h" "$prefix/include/"
  # jconfig.h skips its boolean typedef once <windows.h> has declared one, but JUCE reads the
  # headers inside a namespace of its own and names that namespace's boolean: always declare it.
  sed -i -E 's/^#ifndef __RPCNDR_H__.*$/#if 1/' "$prefix/include/jconfig.h"
  touch "$prefix/libjpeg-turbo.done"
fi

if [ ! -f "$prefix/libpng.done" ]; then
  echo "windows-deps: building libpng for Windows"
  unpack_source libpng1.6
  tree=$deps_dir/src/libpng1.6
  cross_cmake_build "$tree" "$deps_dir/build-libpng" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  touch "$prefix/libpng.done"
fi

echo "windows-deps: ready in $prefix"
