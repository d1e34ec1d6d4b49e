#!/usr/bin/python3
"""Runs each tower benchmark in processes of their own and prints the table of docs/performance.md.

    bench/tower/table.py build/release/bin/ductbench [--towers DIR] [--rounds N] [name ...]

The towers of 1,000, 10,000 and 100,000 elements are measured side by side: each round runs every size of a benchmark
once, one after the other, each in a process of its own, so that its peak memory is that benchmark's own and a change
in the machine's load meets all sizes alike. Each figure is the median of the rounds (five unless --rounds says), and
each round's the median of its process's three repetitions.
The figure held against the bounds is the CPU time of the benchmark's thread, which a shared machine disturbs least;
for the work that runs on several threads, which that time leaves out, it is the real time.

Each tower is built once for the whole run, by the first process that needs it, in a temporary folder that the
processes find through DUCT_TOWER_FILES; with --towers the folder is DIR, kept for later runs (building the tower of
100,000 takes about half a minute).
"""

import argparse
import json
import os
import subprocess
import tempfile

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
SMALL, LARGE, HUGE = 1000, 10000, 100000
SIZES = (SMALL, LARGE, HUGE)
# The towers' own counts of elements, 992, 9,920 and 99,200: ten times as many at each step.
ELEMENT_GROWTH = 10
# Within each process. A step of the tower of 100,000 that takes longer than the least time of a run is timed once a
# run, so that one run alone would give its first time in the process, with every page of its memory still fresh from
# the system, where a step of a smaller tower is timed again and again in memory that the process already has.
REPETITIONS = 3
MEMORY_BOUND_MB = 400
GROWTH_BOUND = 15
# From 10,000 to 100,000: what touches one storey costs what it costs at 10,000, within a tenth; opening and saving
# grow no faster than the elements.
HUGE_GROWTH_BOUNDS = {
    "edit": 1.1,
    "level_copy": 1.1,
    "paint": 1.1,
    "mouse_move": 1.1,
    "open": ELEMENT_GROWTH,
    "save": ELEMENT_GROWTH,
}


def run(program, name, size, environment):
    """The medians of the process's repetitions."""
    result = subprocess.run(
        [program, f"--benchmark_filter=^{name}/{size}$", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True, env=environment)
    runs = [b for b in json.loads(result.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    failed = [b["error_message"] for b in runs if b.get("error_occurred")]
    if not runs or failed:
        return {"error": failed[0] if failed else "not run"}
    figures = {key: median(runs, field) for key, field in
               (("real", "real_time"), ("cpu", "cpu_time"), ("process", "process_ms"))}
    figures["peak"] = max(b["peak_MB"] for b in runs)
    return figures


def median(results, key):
    values = sorted(r[key] for r in results if r.get(key) is not None)
    return values[len(values) // 2] if values else None


def measure(program, name, rounds, environment):
    """The medians of each size, or the first error."""
    results = {size: [] for size in SIZES}
    for _ in range(rounds):
        for size in SIZES:
            result = run(program, name, size, environment)
            if "error" in result:
                return {"error": f"{size}: {result['error']}"}
            results[size].append(result)
    medians = {}
    for size, runs in results.items():
        figures = {key: median(runs, key) for key in ("real", "cpu", "process")}
        figures["figure"] = figures["real"] if name in THREADED else figures["cpu"]
        figures["peak"] = max(r["peak"] for r in runs)
        medians[size] = figures
    return medians


def times(result):
    text = f"{result['real']:.1f} / {result['cpu']:.1f}"
    if result["process"] is not None:
        text += f" / {result['process']:.1f}"
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("names", nargs="*", default=list(BOUNDS_MS))
    parser.add_argument("--towers", help="a folder that keeps the towers' files for later runs")
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_intermixed_args()

    with tempfile.TemporaryDirectory(prefix="towers-") as temporary:
        folder = arguments.towers or temporary
        os.makedirs(folder, exist_ok=True)
        environment = dict(os.environ, DUCT_TOWER_FILES=os.path.abspath(folder))
        print("| name | bound at 10,000 | 1,000: real / CPU ms | 10,000: real / CPU ms | 100,000: real / CPU ms "
              "| growth to 10,000 | growth to 100,000 | peak MB at 10,000 / 100,000 | within at 10,000 "
              "| at 100,000 |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for name in arguments.names:
            figures = measure(arguments.program, name, arguments.rounds, environment)
            if "error" in figures:
                print(f"| `{name}` | {BOUNDS_MS[name]} ms | | | | | | | {figures['error']} | |")
                continue
            small, large, huge = figures[SMALL], figures[LARGE], figures[HUGE]
            growth = large["figure"] / small["figure"]
            huge_growth = huge["figure"] / large["figure"]
            within = (large["figure"] <= BOUNDS_MS[name] and growth <= GROWTH_BOUND
                      and max(small["peak"], large["peak"]) < MEMORY_BOUND_MB)
            bound = HUGE_GROWTH_BOUNDS.get(name)
            held = "" if bound is None else f"{'yes' if huge_growth <= bound else 'no'} (at most × {bound:g})"
            print(f"| `{name}` | {BOUNDS_MS[name]} ms | {times(small)} | {times(large)} | {times(huge)} "
                  f"| {growth:.1f} | {huge_growth:.1f} | {large['peak']:.0f} / {huge['peak']:.0f} "
                  f"| {'yes' if within else 'no'} | {held} |", flush=True)


if __name__ == "__main__":
    main()
