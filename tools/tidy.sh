#!/usr/bin/env bash
# tools/tidy.sh [--all | BASE]: runs clang-tidy, with the checks of .clang-tidy, on the sources that differ from BASE.
#
# BASE is where this branch left main; on main itself it is the last commit made more than four hours before the
# newest, so that a clone of main checks all that its last few hours of work brought, and not only its last commit. A
# changed header brings in every source that includes it, directly or through other headers. --all checks every source
# of the build. Any finding fails. It needs build/release configured and its generated files built (./test does both).
set -euo pipefail
cd "$(dirname "$0")/.."

database=build/release
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# CMake writes one "file" line for each entry of the database.
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database/compile_commands.json" | sed "s|^$PWD/||" | sort -u \
    >"$scratch/sources"

# Prints the headers among the files named in $1 that include one of the headers named in $2.
includers_among() {
    local names
    names=$(xargs -r -n1 basename <"$2" | sed 's/\./\\./g' | paste -sd'|')
    [ -n "$names" ] || return 0
    tr '\n' '\0' <"$1" | xargs -0 -r grep -lE "#include \"([^\"]*/)?($names)\"" || true
}

changed_against() {
    git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h' >"$scratch/changed"
    grep -xFf "$scratch/changed" "$scratch/sources" || true
    git ls-files '*.h' >"$scratch/all_headers"
    grep '\.h$' "$scratch/changed" | sort -u >"$scratch/headers" || true
    # The headers that include a changed header, and those that include them, until no more come in.
    while :; do
        includers_among "$scratch/all_headers" "$scratch/headers" | sort -u | comm -13 "$scratch/headers" - \
            >"$scratch/new_headers"
        [ -s "$scratch/new_headers" ] || break
        sort -u "$scratch/headers" "$scratch/new_headers" -o "$scratch/headers"
    done
    includers_among "$scratch/sources" "$scratch/headers"
}

if [ "${1:-}" = --all ]; then
    cp "$scratch/sources" "$scratch/selected"
else
    base=${1:-}
    if [ -z "$base" ]; then
        main=$(git rev-parse --verify -q main || git rev-parse --verify -q origin/main || git rev-parse HEAD)
        base=$(git merge-base HEAD "$main")
        if [ "$base" = "$(git rev-parse HEAD)" ]; then
            before=$(($(git log -1 --format=%ct HEAD) - 4 * 3600))
            base=$(git rev-list -1 --first-parent --before="$before" HEAD)
            [ -n "$base" ] || base=$(git hash-object -t tree /dev/null)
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
