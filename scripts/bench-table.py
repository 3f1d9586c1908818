#!/usr/bin/env python3
"""The table of scripts/bench: reads the JSON outputs of the benchmark runs
(PROGRAM.RUN.json in one folder) and prints path | ours | floor | ratio,
sorted by ratio (the worst first), every figure the median of the runs.

ours: the benchmark's "ms" counter where it has one, else its time per
iteration in milliseconds. floor: its "raw_ms" counter, else "floor_ms".
ratio: its "ratio" counter, else ours / floor; marked "*" where that counter
compares other figures than the two shown. A benchmark made of steps
(counters STEP_ms and STEP_raw_ms, with STEP_ratio) also gives a row per
step, "path:STEP". A benchmark that reported an
error shows the error instead of figures; the script then fails. One whose
error begins "skipped:" (no server for it, say) shows why and fails nothing."""

import argparse
import json
import os
import re
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
RUN_FILE = re.compile(r"^(?P<program>.+)\.(?P<run>\d+)\.json$")


def figures(entry):
    """ours, floor and ratio of one benchmark entry (floor and ratio may be None)."""
    ours = entry.get("ms")
    if ours is None:
        ours = entry.get("real_time", 0.0) * UNIT_MS.get(entry.get("time_unit", "ns"), 1e-6)
    floor = entry.get("raw_ms", entry.get("floor_ms"))
    ratio = entry.get("ratio")
    if ratio is None and floor:
        ratio = ours / floor
    return ours, floor, ratio


def steps(entry):
    """step -> (ours, floor, ratio) of a benchmark made of steps."""
    found = {}
    for key, floor in entry.items():
        if not key.endswith("_raw_ms") or key == "raw_ms":
            continue
        step = key[: -len("_raw_ms")]
        ours = entry.get(step + "_ms")
        if ours is None:
            continue
        ratio = entry.get(step + "_ratio")
        if ratio is None and floor:
            ratio = ours / floor
        found[step] = (ours, floor, ratio)
    return found


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def collect(folder):
    """path -> {"runs": [(ours, floor, ratio)...], "error": text or None}."""
    table = {}
    for name in sorted(os.listdir(folder)):
        match = RUN_FILE.match(name)
        if not match:
            continue
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            table.setdefault(match["program"], {"runs": [], "error": None})["error"] = (
                f"unreadable output: {e}"
            )
            continue
        for entry in data.get("benchmarks", []):
            if entry.get("run_type", "iteration") != "iteration":
                continue
            path = f'{match["program"]}/{entry["name"]}'
            row = table.setdefault(path, {"runs": [], "error": None})
            if entry.get("error_occurred"):
                row["error"] = entry.get("error_message", "error")
            else:
                row["runs"].append(figures(entry))
                for step, step_figures in steps(entry).items():
                    table.setdefault(f"{path}:{step}", {"runs": [], "error": None})[
                        "runs"
                    ].append(step_figures)
    return table


def ms(value):
    if value is None:
        return "-"
    return f"{value:.1f}" if value >= 100 else f"{value:.2f}" if value >= 1 else f"{value:.4f}"


def own_ratio(row):
    """True when the benchmark's ratio is not ours over floor (it compares other counters)."""
    ours, floor, ratio = row["ours_ms"], row["floor_ms"], row["ratio"]
    if ratio is None or not floor or not ours:
        return ratio is not None and not floor
    return abs(ours / floor - ratio) > 0.1 * ratio


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--json")
    args = parser.parse_args()
    table = collect(args.folder)
    rows, errors, skipped = [], [], []
    for path, row in table.items():
        if row["error"] and row["error"].startswith("skipped:"):
            skipped.append((path, row["error"]))
            continue
        if row["error"]:
            errors.append((path, row["error"]))
            continue
        ours = median([r[0] for r in row["runs"]])
        floor = median([r[1] for r in row["runs"]])
        ratio = median([r[2] for r in row["runs"]])
        rows.append({"path": path, "ours_ms": ours, "floor_ms": floor, "ratio": ratio,
                     "runs": len(row["runs"])})
    rows.sort(key=lambda r: (r["ratio"] is None, -(r["ratio"] or 0), r["path"]))
    width = max([len("path")] + [len(r["path"]) for r in rows] +
                [len(p) for p, _ in errors + skipped])
    print(f'{"path":<{width}} | {"ours ms":>10} | {"floor ms":>10} | {"ratio":>7}')
    print("-" * width + "-+-" + "-" * 10 + "-+-" + "-" * 10 + "-+-" + "-" * 7)
    marked = False
    for r in rows:
        ratio = "-" if r["ratio"] is None else f'{r["ratio"]:.2f}'
        if own_ratio(r):
            ratio += "*"
            marked = True
        print(f'{r["path"]:<{width}} | {ms(r["ours_ms"]):>10} | {ms(r["floor_ms"]):>10} | '
              f"{ratio:>7}")
    if marked:
        print("* the benchmark's own ratio, of counters other than the two figures shown")
    for path, why in skipped:
        print(f"{path:<{width}} | {why}")
    for path, error in errors:
        print(f"{path:<{width}} | error: {error}")
    failed_file = os.path.join(args.folder, "failed")
    failed = []
    if os.path.exists(failed_file):
        with open(failed_file, encoding="utf-8") as f:
            failed = [line.strip() for line in f if line.strip()]
    for program in failed:
        print(f"{program:<{width}} | error: the program failed (its output above)")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"rows": rows, "errors": dict(errors), "skipped": dict(skipped),
                       "failed": failed}, f, indent=1)
    return 1 if errors or failed else 0


if __name__ == "__main__":
    sys.exit(main())
