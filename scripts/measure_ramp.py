#!/usr/bin/env python3
"""Measures the campaign's difficulty with the bots: every level, several seeds, each run from a
fresh data folder (the player as a new player has it: the wooden sword, 100 health, three of
each power), headless, on the Release build. Prints the README's ramp table.

    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j 8
    python3 scripts/measure_ramp.py [--seeds 10] [--jobs 8] [--levels 1-45]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIERS = ["Beginner", "Intermediate", "Advance", "Expert", "Master"]
# Ten minutes of game time: a match still running then counts as lost.
FRAMES = 10 * 60 * 60


def play(exe, level, seed):
    with tempfile.TemporaryDirectory(prefix="hb-ramp-") as d:
        summary = os.path.join(d, "summary.json")
        cmd = [exe, "--headless", "--autoplay", "--level", str(level), "--seed", str(seed),
               "--frames", str(FRAMES), "--data-dir", d, "--summary", summary]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                       check=True)
        with open(summary) as f:
            s = json.load(f)
    done = s["levels"][0] if s["levels"] else None
    if done and done["result"] == "victory":
        return level, True, done["stars"], done["seconds"]
    return level, False, 0, done["seconds"] if done else FRAMES / 60


def levels_arg(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seeds", type=int, default=10)
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--levels", type=levels_arg, default=range(1, 46))
    p.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "hingebrawl"))
    a = p.parse_args()

    runs = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = [pool.submit(play, a.exe, lv, seed) for lv in a.levels
                for seed in range(1, a.seeds + 1)]
        for j in concurrent.futures.as_completed(jobs):
            level, won, stars, seconds = j.result()
            runs.setdefault(level, []).append((won, stars, seconds))

    print("| Level | Kills | At once | Enemy health | Enemy damage | Won | Stars (won) "
          "| Seconds (won) |")
    print("|---|---|---|---|---|---|---|---|")
    for level in sorted(runs):
        r = runs[level]
        wins = [x for x in r if x[0]]
        stars = "%.1f" % (sum(x[1] for x in wins) / len(wins)) if wins else "-"
        secs = "%.0f" % (sum(x[2] for x in wins) / len(wins)) if wins else "-"
        tier = TIERS[(level - 1) // 9]
        with open(os.path.join(ROOT, "data", "templates", "Level_%02d.json" % level)) as f:
            local = json.load(f)["components"][0]
        damage = "%d / %d" % (local["damagebase"], local["damageskill"])
        print("| %s %d | %d | %d | %d | %s | %d / %d | %s | %s |" % (
            tier, (level - 1) % 9 + 1, local["numberEnemysMapHave"],
            local["AmoutEnemysAccepted"], local["HP"], damage, len(wins), len(r), stars, secs))


if __name__ == "__main__":
    main()
