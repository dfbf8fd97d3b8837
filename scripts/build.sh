#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --sanitize).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    folder=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DPELLAM_SANITIZE=ON)
fi
export CCACHE_BASEDIR=$root
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pellam-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
jobs=${PELLAM_JOBS:-$(nproc)}
cmake -S "$root" -B "$root/$folder" -G Ninja "${options[@]}" >/dev/null
cmake --build "$root/$folder" -j "$jobs"
echo "$root/$folder"
