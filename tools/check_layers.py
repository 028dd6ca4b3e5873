#!/usr/bin/env python3
"""Holds the includes and the libraries' links to the layers that ARCHITECTURE.md draws, and keeps the
libraries of the outside world in the folder that wraps them.

  check_layers.py SRC_FOLDER
"""

import re
import sys
from pathlib import Path

# A whole farm plays without a screen.
HEADLESS = {"core", "script", "sim", "content"}
HEADLESS_ENGINE = {"engine/base", "engine/scene", "engine/device"}

LIBRARY_HOMES = {"SDL": "engine/host", "GLES": "engine/gfx", "AL/": "engine/audio", "nlohmann": "engine/base"}

INCLUDE = re.compile(r'^#include ([<"])(.+?)[>"]', re.MULTILINE)
LIBRARY = re.compile(r"^qeld_library\((\S+)([^)]*)\)", re.MULTILINE)
MAP_ROW = re.compile(r"^\| ((?:`[a-z/]+` ?)+)\|", re.MULTILINE)


def read_levels(architecture):
    """The level of each folder: the table under "## Layers" from the top down, 0 at the bottom."""
    text = architecture.read_text(encoding="utf-8")
    section = text.split("## Layers", 1)[1].split("\n## ", 1)[0]
    rows = [re.findall(r"`([a-z/]+)`", row) for row in MAP_ROW.findall(section)]
    rows = [row for row in rows if row != ["src/"]]
    return {folder: level for level, row in enumerate(reversed(rows)) for folder in row}


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "engine" else parts[0]


def upward(levels, user, used):
    return levels[used] >= levels[user] and used != user and not (levels[used] == levels[user] and user in HEADLESS)


def include_objection(levels, folder, opener, header):
    if opener == "<":
        homes = [home for prefix, home in LIBRARY_HOMES.items() if header.startswith(prefix)]
        return f"belongs in {homes[0]}" if homes and folder not in homes else None
    target = folder_of(header)
    if target not in levels:
        return "must be written from src/"
    if upward(levels, folder, target):
        return "lies in a higher layer or beside this one"
    if folder in HEADLESS and target.startswith("engine/") and target not in HEADLESS_ENGINE:
        return "needs a screen"
    if target == "engine/host" and folder not in ("engine/host", "app"):
        return "is the host's: ask engine/device"
    return None


def check_links(levels, cmake):
    problems = []
    for library, arguments in LIBRARY.findall(cmake.read_text(encoding="utf-8")):
        words = arguments.split()
        uses = words[words.index("USES") + 1 :] if "USES" in words else []
        uses = uses[: uses.index("PACKAGES")] if "PACKAGES" in uses else uses
        if library not in levels:
            problems.append(f"{cmake}: error: {library} is not on the layer map in ARCHITECTURE.md")
            continue
        for used in uses:
            if used not in levels:
                problems.append(f"{cmake}: error: {library} uses {used}, which is not on the layer map")
            elif upward(levels, library, used):
                problems.append(f"{cmake}: error: {library} uses {used}, which lies in a higher layer or beside it")
    return problems


def main(root):
    levels = read_levels(root.parent / "ARCHITECTURE.md")
    problems = check_links(levels, root / "CMakeLists.txt")
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        folder = folder_of(file.relative_to(root).as_posix())
        if folder not in levels:
            problems.append(f"{file}: error: src/{folder} is not on the layer map in ARCHITECTURE.md")
            continue
        for opener, header in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if reason := include_objection(levels, folder, opener, header):
                problems.append(f"{file}: error: {header} {reason}")
    return "\n".join(problems) or None


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]).resolve()))
