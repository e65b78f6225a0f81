#!/usr/bin/env bash
# Draws the pictures of the gadgets in docs/levels.md. Build nubo-look first.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs/pictures/gadgets

for group in switches movers throwers; do
    build/release/bin/nubo-look "templates/developer/gadgets/$group" --scene Env1 --camera 0,20,-20,19.5,0,31 \
        --time 1 --size 1280x640 -o build/gadgets.png
    ffmpeg -nostdin -v error -y -i build/gadgets.png -q:v 3 "docs/pictures/gadgets/$group.jpg"
done
