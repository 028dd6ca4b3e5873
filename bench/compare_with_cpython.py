#!/usr/bin/python3
"""Runs each program of bench/scripts in qeld-script and in CPython, and compares their processor time.

Usage: bench/compare_with_cpython.py build/release/qeld-script [--json REPORT] [PROGRAM.py ...]

With --json it also writes the comparison as a report that bench/print_table.py reads.
"""

import json
import os
import statistics
import subprocess
import sys
from pathlib import Path

CPYTHON = ["/usr/bin/python3", "-c", "import sys; exec(open(sys.argv[1]).read(), {'quick_print': print})"]
REPEATS = 3


def run(command):
    """Returns the output and the seconds of processor time, start-up included."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command} failed")
    return output, usage.ru_utime + usage.ru_stime


def compare(runner, program):
    ours, theirs = [], []
    for _ in range(REPEATS):
        our_output, our_time = run([runner, program, "--side", "3"])
        their_output, their_time = run([*CPYTHON, program])
        if our_output != their_output:
            sys.exit(f"{program}: {our_output} differs from CPython's {their_output}")
        ours.append(our_time)
        theirs.append(their_time)
    return min(ours), min(theirs)


def as_report(results):
    """The shape of a Google Benchmark report: our time per program, with CPython's and the ratio as counters."""
    return {"benchmarks": [{"name": name, "run_type": "iteration", "real_time": ours, "time_unit": "s",
                            "cpythonSeconds": theirs, "ratio": ours / theirs}
                           for name, ours, theirs in results]}


def main():
    arguments = sys.argv[1:]
    if not arguments:
        sys.exit(__doc__)
    runner = arguments.pop(0)
    report = None
    if arguments[:1] == ["--json"]:
        report = Path(arguments[1])
        del arguments[:2]
    programs = [Path(name) for name in arguments] or sorted((Path(__file__).parent / "scripts").glob("*.py"))
    print(f"{'program':<16}{'qeld':>8}{'CPython':>9}{'ratio':>7}")
    results = []
    for program in programs:
        ours, theirs = compare(runner, program)
        results.append((program.stem, ours, theirs))
        print(f"{program.stem:<16}{ours:>7.2f}s{theirs:>8.2f}s{ours / theirs:>7.2f}", flush=True)
    ratios = [ours / theirs for _, ours, theirs in results]
    print(f"{'geometric mean':<33}{statistics.geometric_mean(ratios):>7.2f}")
    if report:
        report.write_text(json.dumps(as_report(results), indent=2))


if __name__ == "__main__":
    main()
