#!/usr/bin/env bash
# Installs what is missing, builds, lints the QML and runs every test, then
# does the same with the address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

phase_start=$(date +%s)
phase() {
    local now; now=$(date +%s)
    printf '== %s (previous phase took %ds)\n' "$1" $((now - phase_start))
    phase_start=$now
}

phase "install packages"
bash scripts/install-deps.sh

phase "build"
bash scripts/build.sh

phase "qmllint"
bash scripts/qmllint.sh

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
jobs=$(nproc)

phase "tests"
ctest --test-dir build --output-on-failure -j "$jobs"

phase "sanitizer build"
bash scripts/build.sh --sanitize

phase "sanitizer tests"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

phase "done"
