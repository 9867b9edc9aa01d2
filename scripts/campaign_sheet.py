#!/usr/bin/env python3
"""Prints the bot's campaign balance sheet from the summary of a campaign run:

    build/release/hingebrawl --headless --autoplay --frames 1500000 --matches 120 \\
        --data-dir /tmp/hb-campaign --summary /tmp/campaign.json
    python3 scripts/campaign_sheet.py /tmp/campaign.json

One row per level played: matches, wins, coins earned there, the weapon the player held and the
powers spent; the last line sums the run up, with the coins spent and the wallet's end read
from the data folder's prefs.json when it is given as a second argument (a run from an empty
wallet).
"""
import json
import sys

TIERS = ["Beginner", "Intermediate", "Advance", "Expert", "Master"]


def name(level):
    return "%s %d" % (TIERS[(level - 1) // 9], (level - 1) % 9 + 1)


def main():
    summary = json.load(open(sys.argv[1]))
    rows = {}
    order = []
    for e in summary["levels"]:
        if e["level"] not in rows:
            rows[e["level"]] = dict(matches=0, won=0, coins=0, weapons=[], powers=0)
            order.append(e["level"])
        r = rows[e["level"]]
        r["matches"] += 1
        r["won"] += e["result"] == "victory"
        r["coins"] += e["coins"]
        r["powers"] += e["powersUsed"]
        if e["weapon"] not in r["weapons"]:
            r["weapons"].append(e["weapon"])
    print("| Level | Matches | Won | Coins earned | Weapon held | Powers used |")
    print("|---|---|---|---|---|---|")
    earned = 0
    for level in order:
        r = rows[level]
        earned += r["coins"]
        print("| %s | %d | %d | %d | %s | %d |" % (name(level), r["matches"], r["won"],
                                                   r["coins"], ", ".join(r["weapons"]),
                                                   r["powers"]))
    cleared = sum(1 for level in order if rows[level]["won"])
    line = "levels cleared %d, matches %d, coins earned %d" % (cleared, len(summary["levels"]),
                                                               earned)
    if len(sys.argv) > 2:
        wallet = json.load(open(sys.argv[2])).get("ints", {}).get("AllCoins", 0)
        line += ", spent %d, wallet at the end %d" % (earned - wallet, wallet)
    print()
    print(line)


if __name__ == "__main__":
    main()
