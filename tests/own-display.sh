#!/bin/sh
# Runs one test on an X display of its own. Tests run side by side, and on a shared display
# a window of one test can take the keyboard focus that another test is typing into.
# LUMETRA_TEST_SCREEN gives another screen size (WIDTHxHEIGHTxDEPTH).
set -u
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 "${LUMETRA_TEST_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT

# Xvfb writes its display number once it accepts clients.
tries=0
while [ ! -s "$dir/display" ]; do
    if ! kill -0 $server 2>/dev/null || [ $tries -ge 200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.05
    tries=$((tries + 1))
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY

"$@"
status=$?
exit $status
