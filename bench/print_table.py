"""Prints Google Benchmark's JSON reports as one table, and fails if a benchmark did."""

import json
import re
import sys
from pathlib import Path

SECONDS_PER_UNIT = {"s": 1, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}
# Every other number in a result is a counter that the benchmark set.
BOOKKEEPING = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
               "iterations", "real_time", "cpu_time"}
HOW_IT_RAN = re.compile(r"/(iterations:\d+|manual_time|real_time)")


def format_time(result):
    seconds = result["real_time"] * SECONDS_PER_UNIT[result["time_unit"]]
    unit = next((unit for unit, size in SECONDS_PER_UNIT.items() if seconds >= size), "ns")
    return f"{seconds / SECONDS_PER_UNIT[unit]:.2f} {unit:<2}"


def format_counters(result):
    return "  ".join(f"{name}={value:.4g}" for name, value in result.items()
                     if name not in BOOKKEEPING and type(value) in (int, float))


def main(reports):
    rows = [("Program", "Benchmark", "Time   ", "Counters")]
    failed = False
    for report in map(Path, reports):
        for result in json.loads(report.read_text())["benchmarks"]:
            name = HOW_IT_RAN.sub("", result["name"])
            if result.get("error_occurred"):
                rows.append((report.stem, name, "failed", result["error_message"]))
                failed = True
            elif result["run_type"] == "iteration":
                rows.append((report.stem, name, format_time(result), format_counters(result)))

    widths = [max(len(row[column]) for row in rows) for column in range(3)]
    for program, name, time, counters in rows:
        print(f"{program:<{widths[0]}}  {name:<{widths[1]}}  {time:>{widths[2]}}  {counters}".rstrip())
    return int(failed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
