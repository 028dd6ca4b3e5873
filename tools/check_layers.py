#!/usr/bin/env python3
"""Reports includes that point up the layers, and libraries used outside the folder that wraps them."""

import re
import sys
from pathlib import Path

# From the bottom up. A folder may include its own row and the rows before it.
LAYERS = [
    ["engine/base"],
    ["engine/scene", "engine/device", "engine/input", "engine/audio"],
    ["engine/gfx"],
    ["engine/text"],
    ["engine/canvas", "engine/video"],
    ["engine/host"],
    ["core"],
    ["script", "sim", "content"],
    ["platform", "cloudsave"],
    ["render", "ui"],
    ["workspace", "editor", "keyboard", "docs", "saves"],
    ["tutorial", "menus", "cloud", "devtools"],
    ["app"],
]
LEVEL = {folder: level for level, row in enumerate(LAYERS) for folder in row}

# A whole farm plays without a screen.
HEADLESS = {"core", "script", "sim", "content"}
HEADLESS_ENGINE = {"engine/base", "engine/scene", "engine/device"}

LIBRARY_HOMES = {"SDL": "engine/host", "GLES": "engine/gfx", "AL/": "engine/audio", "nlohmann": "engine/base"}

INCLUDE = re.compile(r'^#include ([<"])(.+?)[>"]', re.MULTILINE)


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "engine" else parts[0]


def objection(folder, opener, header):
    if opener == "<":
        homes = [home for prefix, home in LIBRARY_HOMES.items() if header.startswith(prefix)]
        return f"belongs in {homes[0]}" if homes and folder not in homes else None
    target = folder_of(header)
    if target not in LEVEL:
        return "must be written from src/"
    if LEVEL[target] > LEVEL[folder]:
        return "lies in a higher layer"
    if folder in HEADLESS and target.startswith("engine/") and target not in HEADLESS_ENGINE:
        return "needs a screen"
    if target == "engine/host" and folder not in ("engine/host", "app"):
        return "is the host's: ask engine/device"
    return None


def main(root):
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        folder = folder_of(file.relative_to(root).as_posix())
        for opener, header in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if reason := objection(folder, opener, header):
                problems.append(f"{file}: error: {header} {reason}")
    return "\n".join(problems) or None


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
