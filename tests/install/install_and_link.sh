#!/bin/sh
# Installs the build into a fresh prefix, then builds and runs a program outside the project against it.
set -eu
build=$1
source=$2
# The flags that the core was built with, such as its sanitizers, which the outside program must share.
flags=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/consumer" >/dev/null
mkdir "$work/store"
"$work/consumer/consumer" "$work/store"
test -n "$(ls "$work/store")"
