#!/usr/bin/env bash
# tools/build.sh PRESET [TARGET...]: configures the first time, then builds what has changed.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
if [ ! -f "build/$preset/build.ninja" ]; then
    echo "The first build takes a few minutes." >&2
    cmake --preset "$preset" --log-level=WARNING >/dev/null
fi
[ "$preset" != release ] || ln -sf build/release/compile_commands.json compile_commands.json
ninja -C "build/$preset" "$@" >&2
