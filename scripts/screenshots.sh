#!/usr/bin/env bash
# Sets up and builds Lumetra, then takes the README's pictures of its three pages under a
# virtual display, into docs/screenshots/. The pictures are committed; run this again after
# changing what a page shows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"

# At the 96 dpi of a desktop that sets none (Xvfb's own screen reports 100).
xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" build/tests/support/lumetra-screenshots docs/screenshots
