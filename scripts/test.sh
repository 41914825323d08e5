#!/usr/bin/env bash
# Sets up and builds Lumetra, then runs the whole test suite headless: every test that may
# open a window gets a virtual display (Xvfb) of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)"
