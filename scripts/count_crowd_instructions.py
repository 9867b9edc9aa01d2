#!/usr/bin/env python3
"""Counts the instructions of a match frame per fighter, at 7 and at 51 fighters, with callgrind:
the figure the match benchmark prints itself only where the processor gives counters. Runs the
benchmark's timed frames of each crowd under valgrind (a few minutes for the large one; both at
once), and reads the cost of the frames the benchmark times, apart from the frames that bring the
crowd in. Needs valgrind and a Release build.

    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j 8
    python3 scripts/count_crowd_instructions.py [--build build/release]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The benchmark's enemies per crowd, and its timed frames (400 a repetition, five repetitions).
CROWDS = {7: 6, 51: 50}
TIMED_FRAMES = 400 * 5


def frame_cost(bench, enemies, folder):
    """Instructions of the timed frames: Scene::frame called by the benchmark loop itself."""
    out = os.path.join(folder, f"crowd{enemies}.callgrind")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                    "--toggle-collect=*BM_MatchFrame*", bench,
                    f"--benchmark_filter=BM_MatchFrame/{enemies}/"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    tree = subprocess.run(["callgrind_annotate", "--tree=caller", out], capture_output=True,
                          text=True, check=True).stdout
    # Caller lines sit above the function they call: "N (p%)  < caller (Kx) [..]".
    lines = tree.splitlines()
    for i, line in enumerate(lines):
        if re.search(r"\*\s+\S*hb::Scene::frame\(float\)", line):
            for caller in reversed(lines[max(0, i - 12):i]):
                m = re.match(r"\s*([\d,]+) .*< .*BM_MatchFrame.*\((\d[\d,]*)x\)", caller)
                if m:
                    calls = int(m.group(2).replace(",", ""))
                    if calls != TIMED_FRAMES:
                        raise SystemExit(f"expected {TIMED_FRAMES} timed frames, found {calls}")
                    return int(m.group(1).replace(",", "")) / calls
    raise SystemExit(f"no timed frames found in {out}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    args = ap.parse_args()
    bench = os.path.join(args.build, "bench", "bench_match_frame")
    if not os.access(bench, os.X_OK):
        raise SystemExit(f"no {bench}: build the Release tree first")
    with tempfile.TemporaryDirectory(prefix="hb-callgrind-") as folder:
        with concurrent.futures.ThreadPoolExecutor(len(CROWDS)) as pool:
            costs = dict(zip(CROWDS, pool.map(lambda e: frame_cost(bench, e, folder),
                                              CROWDS.values())))
    per = {f: costs[f] / f for f in CROWDS}
    for f in CROWDS:
        print(f"{f} fighters: {costs[f] / 1000:.1f} k instructions a frame, "
              f"{per[f] / 1000:.1f} k a fighter")
    print(f"instructions per fighter at 51 against 7: {per[51] / per[7]:.2f}x")


if __name__ == "__main__":
    main()
