#!/usr/bin/python3
"""Compiles each header of src/ alone, without the precompiled header, and fails if one does not compile:
a header must include what it uses, or it compiles only where something else came first.

Usage: tools/check_headers.py build/release/compile_commands.json [--jobs N] [HEADER ...]

Each header is compiled with the flags of a source file of its own folder (or the nearest folder above that
has one), so that it sees the include paths and definitions of its library. Only the syntax is checked, on
N processes at once (all processors by default).
"""

import json
import shlex
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "src"
# Flags that name the output, the input or the precompiled header, each with the argument that follows it.
DROPPED_WITH_VALUE = {"-o", "-c", "-include-pch", "-MT", "-MF", "-MQ"}
DROPPED = {"-MD", "-MMD"}


def flags_by_folder(database):
    """The compiler and flags of one source file of each folder, without its input and outputs."""
    folders = {}
    for entry in json.loads(Path(database).read_text()):
        source = Path(entry["directory"], entry["file"]).resolve()
        if SOURCES not in source.parents or source.parent in folders:
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        kept = []
        skip = False
        for argument in arguments:
            if skip:
                skip = False
            elif argument in DROPPED_WITH_VALUE:
                skip = True
            elif argument not in DROPPED and Path(argument).name != source.name:
                kept.append(argument)
        folders[source.parent] = (entry["directory"], kept)
    return folders


def flags_for(header, folders):
    for folder in header.parents:
        if folder in folders:
            return folders[folder]
        if folder == SOURCES:
            break
    return None


def check(header, folders):
    """None when the header compiles alone, else what the compiler said."""
    found = flags_for(header, folders)
    if not found:
        return f"{header}: no source file of its library to take the flags from"
    directory, flags = found
    include = f'#include "{header.relative_to(SOURCES)}"\n'
    result = subprocess.run([*flags, "-fsyntax-only", "-x", "c++", "-"], input=include, cwd=directory,
                            capture_output=True, text=True)
    return None if result.returncode == 0 else f"{header}:\n{result.stderr}"


def main():
    arguments = sys.argv[1:]
    if not arguments:
        sys.exit(__doc__)
    database = arguments.pop(0)
    jobs = len(os.sched_getaffinity(0))
    if arguments[:1] == ["--jobs"]:
        jobs = int(arguments[1])
        del arguments[:2]
    headers = [Path(name).resolve() for name in arguments] or sorted(SOURCES.rglob("*.h"))
    folders = flags_by_folder(database)
    with ThreadPoolExecutor(jobs) as pool:
        failures = [failure for failure in pool.map(lambda header: check(header, folders), headers) if failure]
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(headers) - len(failures)} of {len(headers)} headers compile alone")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
