#!/usr/bin/env python3
"""Takes the screenshots that show how the game looks and lays them out on a contact sheet.

    make shots        (or: python3 scripts/shots.py [--build build/release] [--jobs 6])

Every shot is a headless run of the Release build at 2160 x 1080 from a fresh data folder: the
level grid, the first match's lesson, a bot's fight in levels of each tier, a won level's
result, and the arenas of survival and of two players (drawn from a copy of data/ with a
one-arena scene, as those modes have no screen yet). The PNGs and build/shots/
contact_sheet.png land in build/shots/; --docs also writes the small sheet docs/shots.png that
the README shows.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = "2160x1080"

# (file, caption, arguments)
SHOTS = [
    ("grid", "Level grid", ["--frames", "40"]),
    ("lesson", "First match: the controls", ["--level", "1", "--frames", "70"]),
    ("beginner", "Beginner 2: meadow", ["--level", "2", "--autoplay", "--frames", "480",
                                         "--seed", "2"]),
    ("intermediate", "Intermediate 3: dusk city", ["--level", "12", "--autoplay", "--frames",
                                                   "600", "--seed", "3"]),
    ("advance", "Advance 5: canyon", ["--level", "23", "--autoplay", "--frames", "540",
                                      "--seed", "2"]),
    ("expert", "Expert 1: frozen peaks", ["--level", "28", "--autoplay", "--frames", "420",
                                          "--seed", "2"]),
    ("master", "Master 4: volcano", ["--level", "40", "--autoplay", "--frames", "400",
                                     "--seed", "2"]),
    ("victory", "Beginner 1 won", ["--level", "1", "--autoplay", "--frames", "18000",
                                   "--seed", "1"]),
]
VICTORY_ARGS = SHOTS[-1][2]
# Arenas shown on their own: (file, caption, template).
ARENAS = [
    ("survival", "Survival arena: coliseum", "Arena_Survival"),
    ("versus", "Two players arena: dojo", "Arena_Versus"),
]


def run(exe, out, args, data=None, summary=None):
    with tempfile.TemporaryDirectory(prefix="hb-shot-") as d:
        cmd = [exe, "--headless", "--data-dir", d, "--shot-size", SIZE, "--screenshot", out]
        if summary:
            cmd += ["--summary", summary]
        if data:
            cmd += ["--data", data]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        r = subprocess.run(cmd + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           env=env, text=True)
        if r.returncode != 0 or not os.path.exists(out):
            raise RuntimeError("shot %s failed: %s" % (out, r.stderr[-600:]))
    return out


def arena_data(shots):
    """A copy of data/ with one scene per arena of ARENAS: the arena and a camera on it."""
    data = os.path.join(shots, "data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "data"), data)
    for name, _, template in ARENAS:
        scene = {"name": "shot_" + name, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4.0, -10],
             "components": [{"type": "Camera", "orthographicSize": 7.5}]},
            {"name": "Arena", "template": template}]}
        with open(os.path.join(data, "scenes", "shot_%s.json" % name), "w") as f:
            json.dump(scene, f)
    return data


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--docs", action="store_true", help="also write docs/shots.png")
    a = ap.parse_args()
    exe = os.path.join(a.build, "hingebrawl")
    sheet = os.path.join(a.build, "hingebrawl-sheet")
    shots = os.path.join(ROOT, "build", "shots")
    os.makedirs(shots, exist_ok=True)
    data = arena_data(shots)
    jobs = [(os.path.join(shots, f + ".png"), cap, args, None) for f, cap, args in SHOTS]
    jobs += [(os.path.join(shots, f + ".png"), cap, ["--scene", "shot_" + f, "--frames", "40"],
              data) for f, cap, _ in ARENAS]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for f in [pool.submit(run, exe, out, args, d) for out, _, args, d in jobs
                  if args is not VICTORY_ARGS]:
            print("wrote", os.path.relpath(f.result(), ROOT))
    # The K.O. of the won level: its last kill comes about a second of slow motion before the
    # match's end, which the won run's summary tells.
    summary = os.path.join(shots, "victory.json")
    print("wrote", os.path.relpath(
        run(exe, os.path.join(shots, "victory.png"), VICTORY_ARGS, summary=summary), ROOT))
    with open(summary) as f:
        seconds = json.load(f)["levels"][0]["seconds"]
    ko = os.path.join(shots, "ko.png")
    run(exe, ko, ["--level", "1", "--autoplay", "--seed", "1", "--frames",
                  str(int(seconds * 60) - 56)])
    print("wrote", os.path.relpath(ko, ROOT))
    jobs.insert(len(SHOTS) - 1, (ko, "Beginner 1: the last kill", [], None))
    tiles = ["%s=%s" % (cap, out) for out, cap, _, _ in jobs]
    out = os.path.join(shots, "contact_sheet.png")
    subprocess.run([sheet, out, "3", "1080"] + tiles, check=True)
    print("wrote", os.path.relpath(out, ROOT))
    if a.docs:
        small = os.path.join(ROOT, "docs", "shots.png")
        os.makedirs(os.path.dirname(small), exist_ok=True)
        subprocess.run([sheet, small, "3", "420"] + tiles, check=True)
        print("wrote", os.path.relpath(small, ROOT))


if __name__ == "__main__":
    main()
