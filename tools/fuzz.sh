#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS]: runs every fuzz target side by side under libFuzzer, for ten minutes by default.
# Logs, grown corpora and any failing input end up in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
mapfile -t subjects < <(basename -s _fuzz.cpp tests/fuzz/*_fuzz.cpp)
tools/build.sh fuzz "${subjects[@]/%/_fuzz}"

fuzz() {
    local findings=build/fuzz/findings/$1 verdict=clean
    mkdir -p "$findings/corpus"
    "build/fuzz/bin/$1_fuzz" -max_total_time="$seconds" -close_fd_mask=3 -artifact_prefix="$findings/" \
        "$findings/corpus" "tests/fuzz/corpus/$1" >"$findings/log" 2>&1 || verdict=FAILED
    echo "$1: $verdict; $(tail -n 1 "$findings/log")"
    [ $verdict = clean ]
}

export -f fuzz
export seconds
printf '%s\n' "${subjects[@]}" | xargs -P 0 -I{} bash -c 'fuzz {}'
