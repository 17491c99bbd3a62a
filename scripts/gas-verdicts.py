#!/usr/bin/env python3
"""Solves a folder of gas systems with two or more builds of the batch command,
by node adjustment and by flow adjustment, and compares their verdicts.

    scripts/gas-verdicts.py DIR BATCH BATCH... [--jobs N] [--out OUT] [--timeout S]

DIR holds the systems (build/release/bench/gas_networks writes seeded ones).
Each BATCH is a corvane-batch program; the first is the reference. Every
system is solved by each program with --method node-adjust and with
--method flow-adjust, one system per run on one thread, N runs at a time
(default 3), in copies under OUT (default build/gas-verdicts), where the logs
stay; a run still going after S seconds (default 900) is stopped and its
verdict is "Timed out". A verdict is what the batch command says of the system (solved,
solution not valid, not solved, ...) with the first line of the log's first
problem block and, for a solved system, its lowest and highest node
pressures. Prints the count of cases and every case whose verdict differs
from the reference's, the worse ones marked; exit status 1 when some
program gives a worse verdict than the reference.
"""

import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

METHODS = ("node-adjust", "flow-adjust")
# The batch command's words for a system, best first.
RANKS = {"Solved": 0, "Solution not valid": 1, "Not solved": 2, "Timed out": 3, "Check failed": 4, "Not read": 5}


def verdict(batch, system, method, timeout):
    """The batch command's verdict on one copy of a system."""
    try:
        run = subprocess.run(
            [batch, "--method", method, "--threads", "1", str(system)],
            capture_output=True,
            text=True,
            errors="replace",
            check=False,
            timeout=timeout,
        )
    except subprocess.TimeoutExpired:
        return "Timed out", ""
    word = "No verdict"
    for line in run.stdout.splitlines():
        head, _, rest = line.partition(": ")
        if head in RANKS and rest.endswith(system.name):
            word = head
    log = system.with_suffix(".log")
    lines = log.read_text(errors="replace").splitlines() if log.exists() else []
    problem = ""
    for i, line in enumerate(lines):
        if line.startswith(">>> PROBLEM") and i + 1 < len(lines):
            problem = line[len(">>> PROBLEM:") :].strip() or lines[i + 1]
            break
    pressures = [l for l in lines if l.startswith(("Lowest Pressure at any node", "Highest Pressure at any node"))]
    detail = problem if word != "Solved" else " ".join(pressures)
    return word, detail


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dir", type=pathlib.Path)
    parser.add_argument("batches", nargs="+", type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path("build/gas-verdicts"))
    parser.add_argument("--timeout", type=float, default=900)
    args = parser.parse_args()
    if len(args.batches) < 2:
        parser.error("two or more batch programs")
    systems = sorted(args.dir.glob("*.cvn"))
    if not systems:
        parser.error(f"no .cvn file in {args.dir}")

    jobs = []
    for b, batch in enumerate(args.batches):
        for method in METHODS:
            folder = args.out / f"{b}-{method}"
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            for system in systems:
                copy = folder / system.name
                shutil.copyfile(system, copy)
                jobs.append((b, method, system.name, batch.resolve(), copy))
    results = {}
    os.environ["CORVANE_THREADS"] = "1"
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(verdict, str(j[3]), j[4], j[1], args.timeout): j for j in jobs}
        for future in concurrent.futures.as_completed(futures):
            b, method, name, _, _ = futures[future]
            results[(b, method, name)] = future.result()

    worse = 0
    differ = 0
    counts = [dict() for _ in args.batches]
    for method in METHODS:
        for system in systems:
            reference = results[(0, method, system.name)]
            for b in range(len(args.batches)):
                word = results[(b, method, system.name)][0]
                counts[b][word] = counts[b].get(word, 0) + 1
            for b in range(1, len(args.batches)):
                other = results[(b, method, system.name)]
                if other == reference:
                    continue
                differ += 1
                mark = "same"
                if RANKS.get(other[0], 9) > RANKS.get(reference[0], 9):
                    mark = "WORSE"
                    worse += 1
                elif RANKS.get(other[0], 9) < RANKS.get(reference[0], 9):
                    mark = "better"
                print(f"{mark:6} {method:11} {system.name} [{b}]")
                print(f"         0: {reference[0]}: {reference[1]}")
                print(f"       {b:2}: {other[0]}: {other[1]}")
    cases = len(systems) * len(METHODS)
    print(f"== {len(systems)} systems x {len(METHODS)} methods = {cases} cases per program")
    for b, batch in enumerate(args.batches):
        summary = ", ".join(f"{w} {n}" for w, n in sorted(counts[b].items(), key=lambda x: RANKS.get(x[0], 9)))
        print(f"   [{b}] {batch}: {summary}")
    print(f"== {differ} verdicts differ from [0], {worse} worse")
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
