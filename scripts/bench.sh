#!/usr/bin/env bash
# Sets up and builds Lumetra, then runs every benchmark executable in build/bench, one
# after the other, and prints what each one measures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

mapfile -t benchmarks < <(find build/bench -maxdepth 1 -type f -executable | sort)
if [ ${#benchmarks[@]} -eq 0 ]; then
    echo "No benchmarks in build/bench (they are built with -DLUMETRA_BUILD_BENCHMARKS=ON)." >&2
    exit 1
fi

# Benchmarks keep their settings and runtime files to themselves; those that open a
# window get a virtual display when there is none.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
# The virtual display reports the 96 dpi of a desktop that sets none (Xvfb's own screen
# reports 100, which the window would follow with a scale of 1.04).
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    runner=(xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96")
fi

status=0
for benchmark in "${benchmarks[@]}"; do
    echo "== $(basename "$benchmark")"
    "${runner[@]}" "$benchmark" || { echo "$(basename "$benchmark") failed" >&2; status=1; }
done
# The design page and the grid again beside a CPU load of their own, one busy process per core.
for benchmark in build/bench/bench_design build/bench/bench_grid; do
    [ -x "$benchmark" ] || continue
    echo "== $(basename "$benchmark") --load"
    "${runner[@]}" "$benchmark" --load || { echo "$(basename "$benchmark") --load failed" >&2; status=1; }
done
exit $status
