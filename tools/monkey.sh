#!/usr/bin/env bash
# tools/monkey.sh [SEEDS] [GAME_SECONDS]: random play under the address and undefined-behaviour sanitizers, twenty
# seeds of thirty game minutes by default. Half start from a new child, half from one who has finished the game; some
# have a server that fails, some a board on a cable. Several run side by side; logs end up in build/monkey.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=${1:-20}
seconds=${2:-1800}
tools/build.sh asan nubo-play
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/leaks.supp:print_suppressions=0"

out=build/monkey
rm -rf "$out"
mkdir -p "$out"
echo "A finished profile first, from the campaign" >&2
build/asan/bin/nubo-play --data "$out/finished" tests/play/campaign.play >"$out/campaign.log" 2>&1

play() {
    local seed=$1 options=() verdict=clean
    case $((seed % 4)) in
    1) options=(--server local) ;;
    2) options=(--board usb) ;;
    esac
    if [ $((seed % 2)) = 0 ]; then
        cp -r "$out/finished" "$out/data-$seed"
        options+=(--data "$out/data-$seed")
    fi
    echo "monkey $seconds" | build/asan/bin/nubo-play --seed "$seed" "${options[@]}" - >"$out/seed-$seed.log" 2>&1 ||
        verdict=FAILED
    echo "seed $seed ${options[*]}: $verdict"
    [ $verdict = clean ]
}

export -f play
export out seconds
seq 1 "$seeds" | xargs -P "$(($(nproc) / 2))" -I{} bash -c 'play {}'
