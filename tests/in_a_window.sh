#!/bin/sh
# tests/in_a_window.sh COMMAND...: runs the command with a display of its own, on a virtual X server that ends with it.
# Without one (package xvfb) it says so and exits 77, which the tests count as skipped.
if ! command -v Xvfb >/dev/null; then
    echo "skipped: there is no virtual X server (package xvfb)"
    exit 77
fi
told=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$told" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$told"' EXIT
while [ ! -s "$told" ] && kill -0 $server 2>/dev/null; do sleep 0.05; done
if [ ! -s "$told" ]; then
    echo "the virtual X server did not start"
    exit 1
fi
DISPLAY=:$(cat "$told") SDL_VIDEODRIVER=x11 "$@"
