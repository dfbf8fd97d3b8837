#!/usr/bin/env bash
# Runs one test binary in a fresh profile folder (HOME and XDG folders).
set -e
home=$1; shift
rm -rf "$home"
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/run"
chmod 700 "$home/run"
exec "$@"
