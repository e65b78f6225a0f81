#!/usr/bin/env bash
# Installs those of the Debian packages listed in the given file that are missing.
set -euo pipefail

mapfile -t wanted < <(sed 's/#.*//; /^\s*$/d' "$1")
if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: make sure that you have the equivalents of the packages in $1." >&2
    exit 0
fi

installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(echo "$installed") || true)
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" = 0 ] || as_root=(sudo "${as_root[@]}")
echo "Installing with ${as_root[0]/env/apt-get}: ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
