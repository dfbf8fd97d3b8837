#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --sanitize): every
# target, or only the targets named after the options (bash scripts/build.sh
# pellam builds the program and what it loads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    folder=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DPELLAM_SANITIZE=ON)
    shift
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
export CCACHE_BASEDIR=$root
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pellam-ccache}
# The precompiled headers are cached like objects; the build folder is left
# out of the key, so every worktree's build finds the others' objects (and
# their precompiled headers, which the compiler never writes twice alike).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
jobs=${PELLAM_JOBS:-$(nproc)}
cmake -S "$root" -B "$root/$folder" -G Ninja "${options[@]}" >/dev/null
cmake --build "$root/$folder" -j "$jobs" "${targets[@]}"
echo "$root/$folder"
