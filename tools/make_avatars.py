#!/usr/bin/env python3
"""Packs the faces in tools/avatars/ into the archive that the hub installs at its first start.

The tokens are stored in children's profiles, so a face keeps its name for good.
"""

import json
import subprocess
import zipfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ARCHIVE = TOOLS.parent / "content" / "nubo_default_avatars.zip"
ANIMALS = ["monkey", "lion", "panda", "frog", "tiger", "elephant", "fox", "parrot"]
PIXELS = 256


def render(animal):
    source = TOOLS / "avatars" / f"{animal}.svg"
    return subprocess.run(["rsvg-convert", "--width", str(PIXELS), source], check=True, capture_output=True).stdout


def main():
    avatars = [{"avatartoken": animal, "name": animal.title(), "sha1": "", "url": ""} for animal in ANIMALS]
    files = {"avatars_list.json": json.dumps({"avatars": avatars}, separators=(",", ":"))}
    files.update({f"avatars/{animal}.png": render(animal) for animal in ANIMALS})
    with zipfile.ZipFile(ARCHIVE, "w") as archive:
        for name, data in files.items():
            # A bare ZipInfo has a fixed date, so unchanged faces give an unchanged archive.
            archive.writestr(zipfile.ZipInfo(name), data)


if __name__ == "__main__":
    main()
