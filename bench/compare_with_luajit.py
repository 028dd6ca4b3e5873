#!/usr/bin/python3
"""Runs programs of bench/scripts in qeld-script on a 3 x 3 farm and their ports of bench/scripts/lua in LuaJIT's
interpreter (luajit -joff), and prints how many times LuaJIT's processor time each one takes, with the slowest
and the geometric mean. Without luajit it says so and measures nothing.

Usage: bench/compare_with_luajit.py build/release/qeld-script [--json REPORT] [--cpu N] [--repeats N] [PROGRAM.py ...]

A program's port lies in the folder lua beside it, under the same name.
With no programs it runs the twelve of PROGRAMS. Every process runs pinned to one processor (--cpu, the last one
this process may use by default), and is measured by the processor time that it used. The runs of a program
alternate between the two, --repeats times (ten by default), and each side counts its best run, which the
machine's load slowed least. Each one's start-up, the best of as many runs of an empty program, is taken off.
"""

import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

from compare_with_cpython import SCRIPTS, run

LUAJIT = shutil.which("luajit")
PROGRAMS = ("collatz", "dijkstra", "edit_distance", "hanoi", "life", "merge_sort", "fib", "grid_bfs",
            "insertion_sort", "loops", "queens", "sieve")
REPEATS = 10
SIDE = 3


def commands(runner, program):
    port = program.parent / "lua" / (program.stem + ".lua")
    return {"qeld": [runner, str(program), "--side", str(SIDE)], "LuaJIT": [LUAJIT, "-joff", str(port)]}


def best_times(runner, program, cpu, repeats):
    """Each side's least processor time over the alternating runs, and the output on which they agreed."""
    times = {}
    agreed = None
    for _ in range(repeats):
        for name, command in commands(runner, program).items():
            output, seconds = run(command, cpu)
            if agreed is not None and output != agreed:
                sys.exit(f"{program.stem}: {name} printed {output!r}, not {agreed!r}")
            agreed = output
            times[name] = min(times.get(name, seconds), seconds)
    return times


def as_report(rows):
    """The shape of a Google Benchmark report: our time per program, with LuaJIT's and the ratio as counters."""
    return {"benchmarks": [{"name": name, "run_type": "iteration", "real_time": ours, "time_unit": "s",
                            "luajitSeconds": theirs, "ratio": ours / theirs} for name, ours, theirs in rows]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("runner", type=os.path.abspath, help="qeld-script")
    parser.add_argument("programs", nargs="*", type=Path, metavar="PROGRAM.py")
    parser.add_argument("--json", type=Path, metavar="REPORT")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    parser.add_argument("--repeats", type=int, default=REPEATS)
    arguments = parser.parse_intermixed_args()
    runner, report, cpu, repeats = arguments.runner, arguments.json, arguments.cpu, arguments.repeats
    programs = arguments.programs or [SCRIPTS / f"{name}.py" for name in PROGRAMS]

    if not LUAJIT:
        print("luajit is not installed, so there is nothing to compare with")
        if report:
            report.write_text(json.dumps(as_report([])))
        return

    with tempfile.TemporaryDirectory() as folder:
        empty = Path(folder) / "empty.py"
        empty.touch()
        (Path(folder) / "lua").mkdir()
        (empty.parent / "lua" / "empty.lua").touch()
        start_up = best_times(runner, empty, cpu, repeats)
    print(f"Processor {cpu}, load {os.getloadavg()[0]:.1f}; best of {repeats}; start-up taken off: "
          + ", ".join(f"{name} {seconds:.3f}s" for name, seconds in start_up.items()))
    print(f"{'program':<16}{'qeld':>8}{'LuaJIT':>9}{'ratio':>8}")
    rows = []
    for program in programs:
        times = best_times(runner, program, cpu, repeats)
        ours, theirs = (max(times[name] - start_up[name], 1e-6) for name in ("qeld", "LuaJIT"))
        rows.append((program.stem, ours, theirs))
        print(f"{program.stem:<16}{ours:>7.3f}s{theirs:>8.3f}s{ours / theirs:>8.2f}", flush=True)

    slowest = max(rows, key=lambda row: row[1] / row[2])
    mean = statistics.geometric_mean(ours / theirs for _, ours, theirs in rows)
    print(f"slowest: {slowest[0]} at {slowest[1] / slowest[2]:.2f} of LuaJIT; geometric mean {mean:.2f}; "
          f"load {os.getloadavg()[0]:.1f}")
    if report:
        report.write_text(json.dumps(as_report(rows), indent=2))


if __name__ == "__main__":
    main()
