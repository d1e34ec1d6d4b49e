#!/usr/bin/python3
"""Runs each tower benchmark in a process of its own, five times, and prints the table of docs/performance.md.

    bench/tower/table.py build/release/bin/ductbench [name ...]

A process of its own, so that its peak memory is that benchmark's own. Each figure is the median of the five runs.
The figure held against the bound is the CPU time of the benchmark's thread, which a shared machine disturbs least;
for the work that runs on several threads, which that time leaves out, it is the real time.
"""

import json
import subprocess
import sys

BOUNDS_MS = {
    "compute": 3000,
    "mistakes": 200,
    "open": 500,
    "save": 150,
    "edit": 15,
    "level_copy": 500,
    "paint": 100,
    "mouse_move": 8,
}
THREADED = {"compute", "mistakes"}
SIZES = (1000, 10000)
REPETITIONS = 5
MEMORY_BOUND_MB = 400
GROWTH_BOUND = 15


def run(program, name, size):
    result = subprocess.run(
        [program, f"--benchmark_filter=^{name}/{size}$", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    runs = [b for b in json.loads(result.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    failed = [b["error_message"] for b in runs if b.get("error_occurred")]
    if not runs or failed:
        return {"error": failed[0] if failed else "not run"}

    def median(key):
        values = sorted(b[key] for b in runs if key in b)
        return values[len(values) // 2] if values else None

    figure = median("real_time") if name in THREADED else median("cpu_time")
    return {"real": median("real_time"), "cpu": median("cpu_time"), "process": median("process_ms"),
            "figure": figure, "peak": max(b["peak_MB"] for b in runs)}


def times(result):
    text = f"{result['real']:.1f} / {result['cpu']:.1f}"
    if result["process"] is not None:
        text += f" / {result['process']:.1f}"
    return text


def main():
    program = sys.argv[1]
    names = sys.argv[2:] or list(BOUNDS_MS)
    print("| name | bound at 10,000 | 1,000: real / CPU ms | 10,000: real / CPU ms | growth | peak MB | within |")
    print("|---|---|---|---|---|---|---|")
    for name in names:
        small, large = (run(program, name, size) for size in SIZES)
        failed = small.get("error") or large.get("error")
        if failed:
            print(f"| `{name}` | {BOUNDS_MS[name]} ms | | | | | {failed} |")
            continue
        growth = large["figure"] / small["figure"]
        peak = max(small["peak"], large["peak"])
        within = large["figure"] <= BOUNDS_MS[name] and growth <= GROWTH_BOUND and peak < MEMORY_BOUND_MB
        print(f"| `{name}` | {BOUNDS_MS[name]} ms | {times(small)} | {times(large)} | {growth:.1f} | {peak:.0f} "
              f"| {'yes' if within else 'no'} |")


if __name__ == "__main__":
    main()
