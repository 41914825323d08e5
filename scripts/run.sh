#!/usr/bin/env bash
# Sets up and builds the application alone (no tests or benchmarks), then starts it on the
# current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh Lumetra

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
Lumetra is built (build/Lumetra), but there is no display to show its window on.
Run it on a desktop session, or under a virtual display:
    xvfb-run -a -s "-screen 0 1920x1080x24" build/Lumetra
MSG
    exit 1
fi
exec build/Lumetra "$@"
