#!/usr/bin/python3
"""Runs each program of bench/scripts in qeld-script, on a 3 x 3 and on a 32 x 32 farm, and in CPython, and
compares their processor time. Where lua5.4 is installed and bench/scripts/lua holds the program in Lua, Lua
runs beside them.

Usage: bench/compare_with_cpython.py build/release/qeld-script [--json REPORT] [--cpu N] [PROGRAM.py ...]

Every process runs pinned to one processor (--cpu, the last one this process may use by default), and is
measured by the processor time that it and its children used, not by the clock on the wall. The runs of
one program alternate between the interpreters, so that a change in the machine's load falls on all of
them alike, and each ratio is the median of the ratios within the rounds of runs, so that a round that the
load slowed is set against itself. Each interpreter's start-up, measured in the same way on an empty program (on a farm of the
same size for qeld), is taken off its times.

Last, it runs bench/farm/swarm.py: thirty-two drones on the largest farm, for SWARM_SECONDS of simulated time,
and gives how many simulated seconds one second of processor time runs.

With --json it also writes the comparison as a report that bench/print_table.py reads.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

CPYTHON = ["/usr/bin/python3", "-c", "import sys; exec(open(sys.argv[1]).read(), {'quick_print': print})"]
LUA = shutil.which("lua5.4")
SIDES = (3, 32)
REPEATS = 5
SCRIPTS = Path(__file__).parent / "scripts"
SWARM = Path(__file__).parent / "farm" / "swarm.py"
SWARM_SECONDS = 2000
TIME_LIMIT_REACHED = 3


def run(command, cpu, expected_code=0):
    """Returns the output and the seconds of processor time of the command, pinned to the processor."""
    quiet = subprocess.DEVNULL if expected_code != 0 else None
    process = subprocess.Popen(["taskset", "-c", str(cpu), *command], stdout=subprocess.PIPE, stderr=quiet)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != expected_code:
        sys.exit(f"{command} failed")
    return output, usage.ru_utime + usage.ru_stime


class Interpreters:
    """The commands that run a program, with the processor time that each one takes to start."""

    def __init__(self, runner, cpu, empty_folder):
        self.cpu = cpu
        self.commands = {f"qeld {side}": [runner, "{}", "--side", str(side)] for side in SIDES}
        self.commands["CPython"] = [*CPYTHON, "{}"]
        if LUA:
            self.commands["Lua"] = [LUA, "{}"]
        self.start_up = {}
        for name in self.commands:
            empty = empty_folder / ("empty.lua" if name == "Lua" else "empty.py")
            empty.touch()
            self.start_up[name] = min(run(self.command(name, empty), cpu)[1] for _ in range(REPEATS))

    def command(self, name, program):
        return [str(program) if part == "{}" else part for part in self.commands[name]]

    def program_for(self, name, program):
        """The file that the interpreter runs for the program, or None when it has none."""
        if name != "Lua":
            return program
        port = SCRIPTS / "lua" / (program.stem + ".lua")
        return port if port.exists() else None

    def measure(self, program):
        """The processor times of the program in each interpreter that runs it, a round of runs at a time,
        start-up taken off."""
        names = [name for name in self.commands if self.program_for(name, program)]
        times = {name: [] for name in names}
        for _ in range(REPEATS):
            outputs = {}
            for name in names:
                output, seconds = run(self.command(name, self.program_for(name, program)), self.cpu)
                outputs[name] = output
                times[name].append(max(seconds - self.start_up[name], 0.0))
            if len(set(outputs.values())) != 1:
                sys.exit(f"{program}: the outputs differ: {outputs}")
        return times


def ratio(times, numerator, denominator="CPython"):
    """The median over the rounds of one interpreter's time over the other's in the same round."""
    return statistics.median(ours / theirs for ours, theirs in zip(times[numerator], times[denominator]))


def measure_swarm(runner, cpu):
    """Simulated seconds per second of processor time, the median of paired runs."""
    command = [runner, str(SWARM), "--seed", "1", "--items", "1e9", "--seconds", str(SWARM_SECONDS)]
    seconds = [run(command, cpu, TIME_LIMIT_REACHED)[1] for _ in range(REPEATS)]
    return SWARM_SECONDS / statistics.median(seconds)


def as_report(results, swarm):
    """The shape of a Google Benchmark report: our time per program and farm, with the others' and the ratio
    as counters."""
    benchmarks = []
    for program, times in results:
        for side in SIDES:
            ours = statistics.median(times[f"qeld {side}"])
            entry = {"name": f"{program}/side:{side}", "run_type": "iteration", "real_time": ours, "time_unit": "s",
                     "cpythonSeconds": statistics.median(times["CPython"]), "ratio": ratio(times, f"qeld {side}")}
            if "Lua" in times:
                entry["luaSeconds"] = statistics.median(times["Lua"])
            benchmarks.append(entry)
    benchmarks.append({"name": "swarm/drones:32/side:32", "run_type": "iteration", "real_time": SWARM_SECONDS / swarm,
                       "time_unit": "s", "simulatedSecondsPerSecond": swarm})
    return {"benchmarks": benchmarks}


def main():
    arguments = sys.argv[1:]
    if not arguments:
        sys.exit(__doc__)
    runner = os.path.abspath(arguments.pop(0))
    report = None
    cpu = max(os.sched_getaffinity(0))
    while arguments[:1] in (["--json"], ["--cpu"]):
        option, value = arguments[:2]
        del arguments[:2]
        if option == "--json":
            report = Path(value)
        else:
            cpu = int(value)
    programs = [Path(name) for name in arguments] or sorted(SCRIPTS.glob("*.py"))

    with tempfile.TemporaryDirectory() as empty_folder:
        interpreters = Interpreters(runner, cpu, Path(empty_folder))
    start_up = ", ".join(f"{name} {seconds:.3f}s" for name, seconds in interpreters.start_up.items())
    print(f"Processor {cpu}, load {os.getloadavg()[0]:.0f}; start-up taken off: {start_up}")
    print(f"{'program':<16}{'qeld 3':>8}{'qeld 32':>9}{'CPython':>9}{'Lua':>8}"
          f"{'3/CPython':>11}{'32/CPython':>12}{'Lua/CPython':>13}{'32/3':>7}")
    results = []
    for program in programs:
        times = interpreters.measure(program)
        results.append((program.stem, times))
        small, large, theirs = (statistics.median(times[name]) for name in ("qeld 3", "qeld 32", "CPython"))
        lua = f"{statistics.median(times['Lua']):>7.2f}s" if "Lua" in times else f"{'-':>8}"
        lua_ratio = f"{ratio(times, 'Lua'):>13.2f}" if "Lua" in times else f"{'-':>13}"
        print(f"{program.stem:<16}{small:>7.2f}s{large:>8.2f}s{theirs:>8.2f}s{lua}{ratio(times, 'qeld 3'):>11.2f}"
              f"{ratio(times, 'qeld 32'):>12.2f}{lua_ratio}{ratio(times, 'qeld 32', 'qeld 3'):>7.2f}", flush=True)

    def mean(numerator, denominator="CPython"):
        ratios = [ratio(times, numerator, denominator) for _, times in results if numerator in times]
        return f"{statistics.geometric_mean(ratios):.2f}" if ratios else "-"

    slowest = max(results, key=lambda result: ratio(result[1], "qeld 3"))
    print(f"slowest on 3 x 3: {slowest[0]} at {ratio(slowest[1], 'qeld 3'):.2f} of CPython")
    print(f"geometric mean: 3/CPython {mean('qeld 3')}, 32/CPython {mean('qeld 32')}, "
          f"Lua/CPython {mean('Lua')}, 32/3 {mean('qeld 32', 'qeld 3')}; load {os.getloadavg()[0]:.0f}")
    swarm = measure_swarm(runner, cpu)
    print(f"32 drones on 32 x 32: {swarm:.0f} simulated seconds per second; load {os.getloadavg()[0]:.0f}")
    if report:
        report.write_text(json.dumps(as_report(results, swarm), indent=2))


if __name__ == "__main__":
    main()
