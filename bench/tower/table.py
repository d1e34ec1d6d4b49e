#!/usr/bin/python3
"""Runs each tower benchmark in a process of its own, five times, and prints the table of docs/performance.md.

    bench/tower/table.py build/release/bin/ductbench [name ...]

A process of its own, so that its peak memory is that benchmark's. Times are medians of the five runs, in ms.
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
SIZES = (1000, 10000)
REPETITIONS = 5
MEMORY_BOUND_MB = 400


def run(program, name, size):
    result = subprocess.run(
        [program, f"--benchmark_filter=^{name}/{size}$", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    runs = [b for b in json.loads(result.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    if not runs:
        return None
    if any(b.get("error_occurred") for b in runs):
        return {"error": next(b["error_message"] for b in runs if b.get("error_occurred"))}

    def median(key):
        values = sorted(b[key] for b in runs)
        return values[len(values) // 2]

    return {"real": median("real_time"), "cpu": median("cpu_time"), "peak": max(b["peak_MB"] for b in runs)}


def main():
    program = sys.argv[1]
    names = sys.argv[2:] or list(BOUNDS_MS)
    print("| name | bound at 10,000 | 1,000: real / CPU | 10,000: real / CPU | ratio | peak MB | within |")
    print("|---|---|---|---|---|---|---|")
    for name in names:
        small, large = (run(program, name, size) for size in SIZES)
        if not small or not large or "error" in small or "error" in large:
            failed = (large or small or {}).get("error", "not run")
            print(f"| `{name}` | {BOUNDS_MS[name]} ms | | | | | {failed} |")
            continue
        ratio = large["real"] / small["real"]
        peak = max(small["peak"], large["peak"])
        within = large["real"] <= BOUNDS_MS[name] and ratio <= 15 and peak < MEMORY_BOUND_MB
        print(f"| `{name}` | {BOUNDS_MS[name]} ms | {small['real']:.2f} / {small['cpu']:.2f} ms "
              f"| {large['real']:.2f} / {large['cpu']:.2f} ms | {ratio:.1f} | {peak:.0f} | {'yes' if within else 'no'} |")


if __name__ == "__main__":
    main()
