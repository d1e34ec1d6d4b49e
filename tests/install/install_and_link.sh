#!/bin/sh
# Installs the build into a fresh prefix, then builds and runs a program outside the project against it.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/consumer" >/dev/null
mkdir "$work/store"
"$work/consumer/consumer" "$work/store"
test -n "$(ls "$work/store")"
