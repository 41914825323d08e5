#!/usr/bin/env bash
# The run command builds the application alone; the test command still builds everything.
# Copies of both scripts run in an empty tree against stand-in cmake, ctest and dpkg-query
# that record what they are asked, so nothing is built or installed here.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
mkdir -p "$work/bin" "$repo/build"
cp -r "$(dirname "$0")/../../scripts" "$repo/"
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/"*

failures=0
expect() { # description, pattern that the recorded calls must (or with !, must not) match
    local what=$1 pattern=$2
    if [[ $pattern == !* ]]; then
        ! grep -qE -- "${pattern#!}" "$work/calls" && return
    else
        grep -qE -- "$pattern" "$work/calls" && return
    fi
    echo "FAIL: $what"; sed 's/^/    /' "$work/calls"; failures=$((failures + 1))
}

: > "$work/calls"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$repo/scripts/run.sh" \
    > /dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: run.sh without a display exits $status, not 1"; failures=$((failures + 1)); }
expect "run.sh builds the application target" '^cmake --build build .*--target Lumetra$'
expect "run.sh builds nothing else" '!^cmake --build build( --parallel [0-9]+)?$'

: > "$work/calls"
PATH="$work/bin:$PATH" bash "$repo/scripts/test.sh" > /dev/null 2>&1
expect "test.sh builds every target" '^cmake --build build --parallel [0-9]+$'
expect "test.sh names no single target" '!--target'
expect "test.sh runs the suite" '^ctest '

if [ "$failures" -eq 0 ]; then
    echo "5 passed, 0 failed"
else
    echo "$((5 - failures)) passed, $failures failed"
    exit 1
fi
