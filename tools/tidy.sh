#!/usr/bin/env bash
# tools/tidy.sh [--all | BASE]: runs clang-tidy, with the checks of .clang-tidy, on the sources that differ from BASE.
#
# BASE is where this branch left main; on main itself it is the commit before the last, so that a clone of main checks
# what its last merge brought. A changed header brings in every source that includes it. --all checks every source of
# the build. Any finding fails. It needs build/release configured and its generated files built (./test does both).
set -euo pipefail
cd "$(dirname "$0")/.."

database=build/release
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# CMake writes one "file" line for each entry of the database.
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database/compile_commands.json" | sed "s|^$PWD/||" | sort -u \
    >"$scratch/sources"

changed_against() {
    local headers
    git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h' >"$scratch/changed"
    grep -xFf "$scratch/changed" "$scratch/sources" || true
    headers=$(grep '\.h$' "$scratch/changed" | xargs -r -n1 basename | sed 's/\./\\./g' | paste -sd'|' || true)
    if [ -n "$headers" ]; then
        tr '\n' '\0' <"$scratch/sources" | xargs -0 grep -lE "#include \"([^\"]*/)?($headers)\"" || true
    fi
}

if [ "${1:-}" = --all ]; then
    cp "$scratch/sources" "$scratch/selected"
else
    base=${1:-}
    if [ -z "$base" ]; then
        main=$(git rev-parse --verify -q main || git rev-parse --verify -q origin/main || git rev-parse HEAD)
        base=$(git merge-base HEAD "$main")
        if [ "$base" = "$(git rev-parse HEAD)" ]; then
            base=$(git rev-parse --verify -q HEAD^1 || git hash-object -t tree /dev/null)
        fi
    fi
    changed_against "$base" | sort -u >"$scratch/selected"
fi

count=$(wc -l <"$scratch/selected")
echo "clang-tidy: $count of $(wc -l <"$scratch/sources") sources" >&2
start=$SECONDS
status=0
# It counts the warnings that it hides in system headers: that line is noise.
tr '\n' '\0' <"$scratch/selected" |
    xargs -0 -r -n1 -P"$(nproc)" clang-tidy-19 -p "$database" --quiet --warnings-as-errors='*' 2>&1 |
    grep -v -E 'warnings? (and [0-9]+ errors? )?generated\.$' || status=${PIPESTATUS[1]}
echo "clang-tidy: $count sources in $((SECONDS - start)) s" >&2
exit "$status"
