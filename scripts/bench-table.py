#!/usr/bin/env python3
"""The table of scripts/bench: reads the JSON outputs of the benchmark runs
(PROGRAM.RUN.json in one folder) and prints path | ours | floor | ratio,
sorted by ratio (the worst first). Each row is the run of the median ratio
(its time, its floor, its ratio: one run, so they agree); a row without a
floor gives the median time of the runs.

path: the program and the benchmark, without the iteration count and the
timing suffixes ("/iterations:5", "/manual_time"). ours: the benchmark's
"ms" or "ours_ms" counter, else the "*_ms" (or "ms_*") counter its "ratio"
divides, else its time per iteration in milliseconds. floor: its "raw_ms"
or "floor_ms" counter, else the "*_ms" counter its "ratio" divides by, else
the time of the benchmark the program names as its floor (context
"floor:PATH" = FLOOR, bench/support/PisoDeclarado.h; that floor's own row
is then left out). ratio: its "ratio" counter, else ours / floor; marked "*" where that
counter compares other figures than the two shown. A benchmark made of
steps (counters STEP_ms and STEP_raw_ms, with STEP_ratio) also gives a row
per step, "path:STEP". A benchmark that reported an error shows the error
instead of figures; the script then fails. One whose error begins
"skipped:" (no server for it, say) shows why and fails nothing."""

import argparse
import json
import os
import re
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
RUN_FILE = re.compile(r"^(?P<program>.+)\.(?P<run>\d+)\.json$")
# Parts of a benchmark's name that say how it was timed, not what it runs.
TIMING_PART = re.compile(r"^(iterations:\d+|manual_time|real_time|min_time:[\d.]+s?|"
                         r"repeats:\d+|threads:\d+)$")
FLOOR_KEYS = ("raw_ms", "floor_ms")


def short_name(name):
    """The benchmark's name without its iteration count and timing suffixes."""
    return "/".join(p for p in name.split("/") if not TIMING_PART.match(p))


def close(a, b, within=0.01):
    return a is not None and b is not None and abs(a - b) <= within * abs(b)


def own(ours, floor, ratio):
    """True when a benchmark's own ratio is not ours over floor."""
    return ratio is not None and (not floor or not close(ours / floor, ratio, 0.1))


def figures(entry):
    """ours, floor, ratio and whether the ratio is of other figures, of one
    benchmark entry (floor and ratio may be None)."""
    ratio = entry.get("ratio")
    floor = next((entry[k] for k in FLOOR_KEYS if k in entry), None)
    ours = entry.get("ms", entry.get("ours_ms"))
    figures_ms = sorted((k, v) for k, v in entry.items()
                        if (k.endswith("_ms") or k.startswith("ms_"))
                        and isinstance(v, (int, float)) and v > 0)
    if ratio is not None and ours is None and floor:
        # The counter the ratio divides by the floor (run_ms, list_ms, ...).
        ours = next((v for k, v in figures_ms
                     if k not in FLOOR_KEYS and close(v / floor, ratio)), None)
    if ratio is not None and ours is None and floor is None:
        # A ratio of two counters of its own (list_ms / engine_ms, ...).
        pair = next(((a, b) for ka, a in figures_ms for kb, b in figures_ms
                     if ka != kb and close(a / b, ratio)), None)
        if pair:
            ours, floor = pair
    if ours is None:
        ours = entry.get("real_time", 0.0) * UNIT_MS.get(entry.get("time_unit", "ns"), 1e-6)
    mark = own(ours, floor, ratio)
    if ratio is None and floor:
        ratio = ours / floor
    return ours, floor, ratio, mark


def steps(entry):
    """step -> (ours, floor, ratio, mark) of a benchmark made of steps."""
    found = {}
    for key, floor in entry.items():
        if not key.endswith("_raw_ms") or key == "raw_ms":
            continue
        step = key[: -len("_raw_ms")]
        ours = entry.get(step + "_ms")
        if ours is None:
            continue
        ratio = entry.get(step + "_ratio")
        mark = own(ours, floor, ratio)
        if ratio is None and floor:
            ratio = ours / floor
        found[step] = (ours, floor, ratio, mark)
    return found


def median_run(runs):
    """ours, floor, ratio of the run whose ratio is the median (the lower of the
    two middle ones for an even count), so that the three figures of a row come
    from one run; without a ratio, the median time."""
    rated = sorted((r for r in runs if r[2] is not None), key=lambda r: r[2])
    if rated:
        ours, floor, ratio, _ = rated[(len(rated) - 1) // 2]
        return ours, floor, ratio
    times = [r[0] for r in runs if r[0] is not None]
    return (statistics.median_low(times) if times else None), None, None


def declared_floors(data):
    """benchmark -> the benchmark of the same program timed as its floor."""
    context = data.get("context", {})
    return {k[len("floor:"):]: v for k, v in context.items() if k.startswith("floor:")}


def collect(folder):
    """path -> {"runs": [(ours, floor, ratio, mark)...], "error": text or None}."""
    table = {}
    floor_rows = set()
    for name in sorted(os.listdir(folder)):
        match = RUN_FILE.match(name)
        if not match:
            continue
        program = match["program"]
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            table.setdefault(program, {"runs": [], "error": None})["error"] = (
                f"unreadable output: {e}"
            )
            continue
        entries = [e for e in data.get("benchmarks", [])
                   if e.get("run_type", "iteration") == "iteration"]
        by_name = {short_name(e["name"]): e for e in entries}
        floors = declared_floors(data)
        for ours_name, floor_name in floors.items():
            if ours_name in by_name and floor_name in by_name:
                floor_rows.add(f"{program}/{floor_name}")
            elif ours_name in by_name:
                table.setdefault(f"{program}/{ours_name}", {"runs": [], "error": None})[
                    "error"] = f"its floor {floor_name} did not run"
        for entry in entries:
            short = short_name(entry["name"])
            path = f"{program}/{short}"
            row = table.setdefault(path, {"runs": [], "error": None})
            if entry.get("error_occurred"):
                row["error"] = entry.get("error_message", "error")
                continue
            ours, floor, ratio, mark = figures(entry)
            floor_entry = by_name.get(floors.get(short, ""))
            if floor is None and floor_entry is not None:
                if floor_entry.get("error_occurred"):
                    row["error"] = "its floor: " + floor_entry.get("error_message", "error")
                    continue
                floor = figures(floor_entry)[0]
                if ratio is None and floor:
                    ratio = ours / floor
            row["runs"].append((ours, floor, ratio, mark))
            for step, step_figures in steps(entry).items():
                table.setdefault(f"{path}:{step}", {"runs": [], "error": None})[
                    "runs"
                ].append(step_figures)
    for path in floor_rows:
        if path in table and not table[path]["error"]:
            del table[path]
    return table


def ms(value):
    if value is None:
        return "-"
    return f"{value:.1f}" if value >= 100 else f"{value:.2f}" if value >= 1 else f"{value:.4f}"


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
        ours, floor, ratio = median_run(row["runs"])
        rows.append({"path": path, "ours_ms": ours, "floor_ms": floor, "ratio": ratio,
                     "own_ratio": any(r[3] for r in row["runs"]), "runs": len(row["runs"])})
    rows.sort(key=lambda r: (r["ratio"] is None, -(r["ratio"] or 0), r["path"]))
    failed_file = os.path.join(args.folder, "failed")
    failed = []
    if os.path.exists(failed_file):
        with open(failed_file, encoding="utf-8") as f:
            failed = [line.strip() for line in f if line.strip()]
    width = max([len("path")] + [len(r["path"]) for r in rows] +
                [len(p) for p, _ in errors + skipped] + [len(p) for p in failed])
    print(f'{"path":<{width}} | {"ours ms":>10} | {"floor ms":>10} | {"ratio":>7}')
    print("-" * width + "-+-" + "-" * 10 + "-+-" + "-" * 10 + "-+-" + "-" * 7)
    marked = False
    for r in rows:
        ratio = "-" if r["ratio"] is None else f'{r["ratio"]:.2f}'
        if r["own_ratio"]:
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
    for program in failed:
        print(f"{program:<{width}} | error: the program failed (its output above)")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"rows": rows, "errors": dict(errors), "skipped": dict(skipped),
                       "failed": failed}, f, indent=1)
    return 1 if errors or failed else 0


if __name__ == "__main__":
    sys.exit(main())
