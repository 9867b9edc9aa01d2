#!/usr/bin/env python3
"""Writes the game scene and the campaign's level templates from the tables below.

    python3 scripts/make_game_data.py

writes data/scenes/game.json (the one game scene: the level grid, the battle screen with its
result popup, the pause menu, the save owners and the match machinery), data/templates/
Level_01.json .. Level_45.json (the 45 campaign levels) and data/templates/Arena_*.json (the
five arenas the levels stand in). Change the tables here and run it again rather than editing
those files by hand: the next run overwrites them.
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

TIERS = ["Beginner", "Intermediate", "Advance", "Expert", "Master"]
# Tier flags of the CheckPhase component, in tier order.
TIER_FLAGS = ["Begin", "Inter", "Advan", "Expert", "Master"]
# Stars a tier page must hold to open the next tier (a page of nine holds at most 27). The
# Master page has no next tier: its goal is the perfect campaign.
CONDITION_STARS = [13, 14, 15, 16, 27]

# ---- the campaign's difficulty ramp ----------------------------------------------------------
#
# One row per tier, each column a (first level, last level) pair that the nine levels of the
# tier run through in even steps (rounded); lists are the pools the tier's levels draw from.
#   quota     kills that clear the level
#   present   enemies in the arena at once (no spawn while this many are there)
#   period    seconds between two spawn checks
#   hp        health of each spawned enemy
#   base      contact damage of the enemies' weapons (0: the weapon's own)
#   skill     skill damage of the enemies' weapons (0: the weapon's own)
#   bonus     coins the level adds to the kills, combo and head hits
RAMP = [
    dict(quota=(3, 6), present=(1, 2), period=(5.0, 4.5), hp=(50, 90), base=(5, 9),
         skill=(0, 0), bonus=(5, 21),
         weapons=["01", "04", "44", "01", "02"], skins=[1, 2, 3, 4]),
    dict(quota=(5, 7), present=(2, 2), period=(4.5, 4.0), hp=(90, 130), base=(9, 12),
         skill=(10, 14), bonus=(24, 40),
         weapons=["02", "06", "07", "10", "17", "44", "04"], skins=[5, 6, 7, 8, 9, 10]),
    dict(quota=(6, 9), present=(2, 3), period=(4.0, 3.5), hp=(140, 190), base=(13, 17),
         skill=(15, 20), bonus=(44, 60),
         weapons=["05", "08", "09", "12", "13", "14", "22"], skins=list(range(11, 21))),
    dict(quota=(8, 10), present=(3, 3), period=(3.5, 3.0), hp=(180, 240), base=(16, 20),
         skill=(20, 28), bonus=(64, 80),
         weapons=["15", "16", "18", "19", "20", "21", "24", "25"], skins=list(range(21, 36))),
    dict(quota=(9, 12), present=(3, 4), period=(3.0, 2.5), hp=(240, 320), base=(20, 26),
         skill=(28, 36), bonus=(84, 110),
         weapons=["25", "21", "31", "37", "41", "42", "23", "11"], skins=list(range(36, 54))),
]

# The arenas of the five tiers: the sky's tint and the platforms (x, y, width).
ARENAS = [
    dict(sky="#ffffff", floor="#ffffff", platforms=[]),
    dict(sky="#c6d6ff", floor="#dfe6ff", platforms=[(0, 2.2, 5)]),
    dict(sky="#ffc9a8", floor="#ffe0cc", platforms=[(-6, 2, 5), (6, 2, 5)]),
    dict(sky="#b8f0c8", floor="#d8ffe2", platforms=[(-6, 2, 5), (6, 2, 5), (0, 5, 4)]),
    dict(sky="#e6a8ff", floor="#f0d0ff", platforms=[(-7, 1.6, 4), (7, 1.6, 4), (0, 4.2, 5),
                                                     (-3.5, 7, 3), (3.5, 7, 3)]),
]


def ramp(pair, k, digits=0):
    first, last = pair
    v = first + (last - first) * k / 8.0
    return round(v, digits) if digits else int(round(v))


def pick(pool, k, count):
    """`count` entries of the tier's pool, sliding along it as the tier goes on."""
    start = (k * (len(pool) - count)) // 8 if len(pool) > count else 0
    return [pool[(start + i) % len(pool)] for i in range(count)]


def level_rows():
    rows = []
    for t, tier in enumerate(RAMP):
        for k in range(9):
            number = t * 9 + k + 1
            rows.append(dict(
                number=number, tier=t, k=k,
                quota=ramp(tier["quota"], k), present=ramp(tier["present"], k),
                period=ramp(tier["period"], k, 2), hp=ramp(tier["hp"], k),
                base=ramp(tier["base"], k), skill=ramp(tier["skill"], k),
                bonus=ramp(tier["bonus"], k),
                weapons=pick(tier["weapons"], k, 3), skins=pick(tier["skins"], k, 3)))
    return rows


# ---- JSON helpers ----------------------------------------------------------------------------

def dump(value, path):
    text = json.dumps(value, indent=2)
    # Short arrays of plain values on one line: [1, 2], ["01", "02"].
    text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]",
                  text)
    with open(path, "w") as f:
        f.write(text + "\n")


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    o.update(extra)
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def stretch(inset=0):
    return rt(size=(-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(color="#ffffff", sprite=None, radius=0, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if radius:
        c["cornerRadius"] = radius
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=40, align=4, bold=False, color=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align}
    if bold:
        c["bold"] = True
    if color:
        c["color"] = color
    return c


def label(value, size=40, bold=True, color=None, name="Label"):
    return obj(name, [stretch(), text(value, size, 4, bold, color)])


def call(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, pos, size, color, caption, calls, font=36, anchor=(0.5, 0.5), key=None,
           pad=None, radius=16, sprite=None, active=True):
    comps = [rt(pos, size, anchor), image(color, sprite, radius), {"type": "Button",
                                                                 "onClick": calls}]
    if key or pad:
        s = {"type": "ButtonShortcut", "player": 0}
        if key:
            s["key"] = key
        if pad:
            s["padButton"] = pad
        comps.append(s)
    children = [label(caption, font)] if caption else []
    return obj(name, comps, children, active)


SYSTEM = "/SystemDamage"
MENU = "/UI"
HUD = "/UI/BattleUI"
GRID = "/UI/Menus/MainScreen/Level"
STORES = "/Stores"
GOLD = "#ffd34d"


# ---- the arenas and the levels ---------------------------------------------------------------

def box(name, pos, size, sprite=None, order=-2):
    comps = [{"type": "BoxCollider", "size": list(size)}]
    if sprite:
        comps.append({"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order})
    return obj(name, comps, tag="ground", layer=16, position=list(pos))


def arena(t):
    a = ARENAS[t]
    children = [
        obj("Backdrop", [{"type": "SpriteRenderer", "sprite": "arena_sky", "color": a["sky"],
                          "sortingOrder": -20}], position=[0, 10, 20]),
        obj("Moon", [{"type": "SpriteRenderer", "sprite": "arena_moon", "sortingOrder": -19}],
            position=[7, 9, 19]),
        obj("Underground", [{"type": "SpriteRenderer", "sprite": "white", "size": [160, 40],
                             "color": "#23262e", "sortingOrder": -3}], position=[0, -22.5, 1]),
    ]
    floor = box("Ground", (0, -3), (30, 1), "arena_floor")
    floor["components"][1]["color"] = a["floor"]
    children += [floor, box("WallLeft", (-15, 4), (1, 15), "arena_wall"),
                 box("WallRight", (15, 4), (1, 15), "arena_wall")]
    sky = box("Sky", (0, 12), (30, 1))
    sky["tag"] = "sky"
    children.append(sky)
    for i, (x, y, w) in enumerate(a["platforms"]):
        p = obj("Platform%d" % (i + 1), [
            {"type": "BoxCollider", "size": [w, 0.4]},
            {"type": "SpriteRenderer", "sprite": "white", "size": [w, 0.4], "color": "#565b68",
             "sortingOrder": -2}], tag="ground", layer=16, position=[x, y])
        children.append(p)
    return obj("Arena_" + TIERS[t], children=children)


def level(row):
    spawns = [obj("Left", position=[-9, 1]), obj("Right", position=[9, 1])]
    if row["tier"] >= 3:
        spawns.append(obj("Top", position=[0, 8]))
    local = {
        "type": "Local", "played": "Played", "quest": "kill", "questHead": "head",
        "numberEnemysMapHave": row["quota"], "AmoutEnemysAccepted": row["present"],
        "TimeToCheckEnemys": row["period"], "HP": row["hp"], "damagebase": row["base"],
        "damageskill": row["skill"], "skinsE": row["skins"], "weaponsE": row["weapons"],
        "coinReward": row["bonus"], "packages": [],
        "LocalEnemys": ["Spawns/" + s["name"] for s in spawns],
        "prefabEnemys": "template:EnemyFighter"}
    return obj("Level_%02d" % row["number"],
               [local, {"type": "WaveLolcation", "played": "Played"}],
               [{"name": "Arena", "template": "Arena_" + TIERS[row["tier"]]},
                obj("Played", position=[0, -1]), obj("Spawns", children=spawns)])


# ---- the level grid --------------------------------------------------------------------------

def level_button(row):
    t, k = row["tier"], row["k"]
    path = "%s/%s/Levels/Level%d" % (GRID, TIERS[t], k + 1)
    stars = [obj("Star%d" % (i + 1), [rt((-72 + 72 * i, 40), (62, 62), (0.5, 0)),
                                      image(sprite="ui_star_empty", raycast=False,
                                            preserveAspect=True)])
             for i in range(3)]
    phase = {"type": "Phase", "starGold": "ui_star", "starSilve": "ui_star_empty",
             "Phase1": "ui_level_cleared", "Phase2": "ui_level_next",
             "Phase3": "ui_level_open", "Phase4": "ui_level_locked",
             "star1": path + "/Star1", "star2": path + "/Star2", "star3": path + "/Star3",
             "text": path + "/Label", "Me": path,
             "wave": "template:Level_%02d" % row["number"], "Played": "template:PlayerFighter"}
    number = obj("Label", [rt((0, 26), (0, -60), (0, 0), (1, 1)),
                           text(str(k + 1), 92, 4, True)])
    return obj("Level%d" % (k + 1),
               [{"type": "RectTransform", "sizeDelta": [300, 196]},
                image(sprite="ui_level_open"), {"type": "Button", "onClick": [
                    call(path, "ActionWave")]}, phase],
               [number] + stars)


def tier_page(t, rows):
    page = "%s/%s" % (GRID, TIERS[t])
    flags = {f: (i == t) for i, f in enumerate(TIER_FLAGS)}
    check = {"type": "CheckPhase", "star": GRID, "conditionStar": CONDITION_STARS[t],
             "checkCondition": page + "/Progress/Count",
             "checkCondition2": page + "/Goal/Needed"}
    check.update(flags)
    if t > 0:
        check["phaseClone"] = "%s/%s" % (GRID, TIERS[t - 1])
    first, last = t * 9 + 1, t * 9 + 9
    arrow_dim = "#ffffff40"
    goal_caption = ("%s opens with" % TIERS[t + 1]) if t < 4 else "A perfect campaign:"
    children = [
        obj("Title", [rt((0, -105), (1000, 100), (0.5, 1)), text(TIERS[t], 76, 4, True)]),
        obj("Subtitle", [rt((0, -175), (1000, 50), (0.5, 1)),
                         text("Levels %d to %d" % (first, last), 34, 4, False, "#ffffffa0")]),
        obj("Levels", [rt((0, 10), (1020, 660)),
                       {"type": "GridLayout", "cellSize": [300, 196], "spacing": [60, 36],
                        "constraintCount": 3}],
            [level_button(r) for r in rows]),
        button("ArrowLeft", (170, 10), (150, 150), arrow_dim if t == 0 else "#ffffffd0", None,
               [call(page, "ButtonLeft")], anchor=(0, 0.5), key="Left", pad="DpadLeft",
               radius=0, sprite="ui_arrow_left"),
        button("ArrowRight", (-170, 10), (150, 150), arrow_dim if t == 4 else "#ffffffd0",
               None, [call(page, "ButtonRight")], anchor=(1, 0.5), key="Right",
               pad="DpadRight", radius=0, sprite="ui_arrow_right"),
        obj("Progress", [rt((0, 185), (600, 80), (0.5, 0))], [
            obj("Icon", [rt((-95, 0), (70, 70)), image(sprite="ui_star", raycast=False,
                                                      preserveAspect=True)]),
            obj("Count", [rt((95, 0), (260, 80)), text("0 / %d" % CONDITION_STARS[t], 56, 3,
                                                        True)])]),
        obj("Goal", [rt((0, 125), (1200, 50), (0.5, 0))], [
            obj("Caption", [rt((-300, 0), (600, 50)),
                            text(goal_caption, 32, 5, False, "#ffffffb0")]),
            obj("Needed", [rt((48, 0), (76, 50)),
                           text(str(CONDITION_STARS[t]), 36, 3, True, GOLD)]),
            obj("Icon", [rt((112, 0), (40, 40)), image(sprite="ui_star", raycast=False,
                                                      preserveAspect=True)])]),
    ]
    return obj(TIERS[t], [stretch(), check], children)


def level_grid(rows):
    entries = [{"phase": "%s/%s/Levels/Level%d" % (GRID, TIERS[r["tier"]], r["k"] + 1),
                "Star": 0} for r in rows]
    keeper = {"type": "StarController", "Phase": entries,
              "Beginner": GRID + "/Beginner", "Inter": GRID + "/Intermediate",
              "Advan": GRID + "/Advance", "Exper": GRID + "/Expert", "Master": GRID + "/Master",
              "AllWeapon": STORES + "/WeaponStore"}
    for i in range(5):
        keeper["dot%d" % (i + 1)] = "%s/Dots/Dot%d" % (GRID, i + 1)
    pages = [tier_page(t, [r for r in rows if r["tier"] == t]) for t in range(5)]
    dots = obj("Dots", [rt((0, 58), (320, 40), (0.5, 0))], [
        obj("Dot%d" % (i + 1), [rt((-120 + 60 * i, 0), (28, 28)),
                                image(sprite="circle", raycast=False)]) for i in range(5)])
    return obj("Level", [stretch(), keeper, {"type": "Phase_Singleton"}], pages + [dots])


def coin_counter(name, pos, size, font, anchor):
    return obj(name, [rt(pos, size, anchor, pivot=(0, 0.5) if anchor[0] == 0 else (1, 0.5))], [
        obj("Icon", [rt((size[1] * 0.5, 0), (size[1] * 0.8, size[1] * 0.8), (0, 0.5)),
                     image(sprite="ui_coin", raycast=False, preserveAspect=True)]),
        obj("Amount", [rt((size[1] * 0.5, 0), (-size[1], 0), (0, 0), (1, 1)),
                       text("0", font, 3, True, GOLD)])])


def main_screen(rows):
    return obj("MainScreen", [stretch(), image("#161c2c")], [
        obj("TopBar", [stretch()], [
            obj("Title", [rt((60, -75), (800, 90), (0, 1), pivot=(0, 0.5)),
                          text("HINGE BRAWL", 60, 3, True)]),
            coin_counter("Coins", (-60, -75), (360, 90), 56, (1, 1))]),
        level_grid(rows)])


# ---- the battle screen -----------------------------------------------------------------------

def joystick(name, anchor, pos, player, active=True, parent=HUD):
    path = "%s/%s" % (parent, name)
    return obj(name, [rt(pos, (380, 380), anchor), image("#ffffff30", "circle"),
                      {"type": "Joystick", "player": player, "handle": path + "/Handle"}],
               [obj("Handle", [rt(size=(160, 160)), image("#ffffffa0", "circle", raycast=False)])],
               active)


def skill_panel(name, left, parent):
    path = "%s/%s" % (parent, name)
    side = 0 if left else 1
    sx = 1 if left else -1

    def round_button(bname, pos, size, color, caption, font, calls, shortcut=None):
        comps = [rt(pos, size, (side, 0) if bname in ("Skill", "ThrowPick") else (side, 1)),
                 image(color, "circle"), {"type": "Button"}]
        if calls:
            comps[2]["onClick"] = calls
        if shortcut:
            comps.append(dict({"type": "ButtonShortcut", "player": 1}, **shortcut))
        return obj(bname, comps, [obj("Label", [stretch(), dict(text(caption, font), **{
            "raycastTarget": False})])])

    def spell(i, caption):
        b = round_button("Spell%d" % i, (sx * (120 + 170 * (i - 1)), -120), (140, 140),
                         "#7a5ae0a0", caption, 34, [call(path, "consumePow%d" % i)],
                         None if left else {"key": "Num%d" % i})
        b["children"].append(obj("Amount", [rt((0, -30), (120, 50), (0.5, 0)),
                                            dict(text("0", 40), raycastTarget=False)]))
        return b

    panel = {"type": "SetSkillController", "powerUI": STORES + "/Powers",
             "questControllerUI": STORES + "/Quests", "pow1": "01", "pow2": "02",
             "pow3": "03", "pow4": "04", "skill": path + "/Skill",
             "thowAndPick": path + "/ThrowPick"}
    for i in range(1, 5):
        panel["spell%d" % i] = "%s/Spell%d" % (path, i)
        panel["amount%d" % i] = "%s/Spell%d/Amount" % (path, i)
    children = [
        round_button("Skill", (sx * 230, 230), (260, 260), "#e0703aa0", "Skill", 67, None,
                     None if left else {"key": "J", "padButton": "X"}),
        round_button("ThrowPick", (sx * 500, 150), (170, 170), "#3a8ee0a0", "Throw", 44, None,
                     None if left else {"key": "K", "padButton": "A"}),
    ] + [spell(i, c) for i, c in enumerate(["Heal", "Shield", "Freeze", "Blast"], 1)]
    return obj(name, [stretch(), panel], children)


def health_bar():
    path = HUD + "/PlayerHP"
    return obj("PlayerHP", [
        rt((70, -80), (720, 54), (0, 1), pivot=(0, 0.5)),
        image("#10131cc0", radius=27, raycast=False),
        {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 100, "value": 100,
         "fillImage": path + "/Fill"},
        {"type": "ControllerHPBar", "MainHp": path + "/Fill", "CloneHp": path + "/Trail"}], [
        obj("Trail", [stretch(6), image("#ff6a4d", radius=21, raycast=False)]),
        obj("Fill", [stretch(6), image("#5fd068", radius=21, raycast=False)]),
        obj("Label", [stretch(), text("HP", 34, 4, True, "#ffffffe0")])])


def stat_rows(prefix, names):
    rows = []
    for i, (field, caption) in enumerate(names):
        y = 95 - 42 * i
        rows.append(obj(caption.replace(" ", "") + "Label", [rt((-180, y), (180, 38)),
                                                   text(caption, 25, 3, False, "#ffffffc0")]))
        rows.append(obj(prefix + field, [rt((-62, y), (100, 38)), text("0", 30, 5, True)]))
    return rows


def star_picture(name, gold):
    return obj(name, [rt((-144, 150), (210, 60))], [
        obj("Star%d" % (i + 1), [rt((-66 + 66 * i, 0), (58, 58)),
                                 image(sprite="ui_star" if i < gold else "ui_star_empty",
                                       raycast=False, preserveAspect=True)])
        for i in range(3)], active=False)


def face_button(name, y, color, caption, calls, key):
    return button(name, (144, y), (236, 72), color, caption, calls, 32, key=key, radius=0,
                  sprite="ui_button")


def popup():
    pay = call(HUD, "addCoins")
    clear = call(SYSTEM, "hidePopUp")
    # The battle screen stays up for the next match: its countdown and slide-in start afresh.
    reset = call(HUD, "ressetAnim")
    stats = [("Kill", "Kills"), ("Headshots", "Head hits"), ("Combo", "Best combo"),
             ("Coins", "Coins")]
    win = obj("win", [stretch()], [
        obj("Title", [rt((-144, 205), (270, 56)), text("VICTORY", 44, 4, True, GOLD)]),
        star_picture("starV1", 1), star_picture("starV2", 2), star_picture("starV3", 3)] +
        stat_rows("V", stats) + [
        face_button("BtnNext", 150, "#43a047", "Next",
                    [pay, clear, reset, call(MENU, "NextLevel")], "Return"),
        face_button("BtnReload", 62, "#3a7fd0", "Restart",
                    [pay, clear, reset, call(MENU, "Reload")], "R"),
        face_button("BtnHome", -26, "#5b6473", "Levels", [pay, clear,
                                                          call(MENU, "ChoiceLevel")],
                    "Backspace"),
        obj("Hint", [rt((144, -110), (260, 60)),
                     text("Each button collects the coins", 18, 4, False, "#ffffff90")])])
    lose = obj("lose", [stretch()], [
        obj("Title", [rt((-144, 205), (270, 56)), text("DEFEAT", 44, 4, True, "#ff6b6b")])] +
        stat_rows("L", stats) + [
        face_button("BtnReload", 150, "#3a7fd0", "Restart", [clear, reset, call(MENU, "Reload")],
                    "R"),
        face_button("BtnHome", 62, "#5b6473", "Levels", [clear, call(MENU, "ChoiceLevel")],
                    "Backspace")], active=False)
    revival = obj("Rivival", [stretch()], [
        obj("Card", [rt((0, 40), (420, 330)), image("#26304a", "ui_card")]),
        obj("Title", [rt((0, 170), (400, 56)), text("Revive?", 44, 4, True)]),
        obj("timeCanRivival", [rt((0, 90), (200, 110)), text("5", 100, 4, True, "#00ff00")]),
        button("BtnRivival", (0, 2), (330, 72), "#43a047", "Revive (video)",
               [call(MENU, "Reload2"), clear], 30, key="Return", radius=0, sprite="ui_button"),
        obj("Hint", [rt((0, -70), (400, 40)),
                     text("Wait out the count to give up", 20, 4, False, "#ffffff90")])],
        active=False)
    panel = obj("Panel", [rt((0, -50), (576, 420))], [
        obj("popUpRight", [rt((200, 40), (288, 400)), image("#26304a", "ui_card_tall")]),
        obj("popUpLeft", [rt((-200, 40), (288, 400)), image("#2e3a58", "ui_card_tall")]),
        win, lose, revival], scale=[1.8, 1.8, 1])
    return obj("popUp", [stretch(), image("#05070cb0")], [panel], active=False)


def battle_screen():
    hud = {"type": "BattleUI"}
    p = HUD + "/popUp/Panel"
    hud.update({
        "popUp": HUD + "/popUp", "popUpRight": p + "/popUpRight", "popUpLeft": p + "/popUpLeft",
        "win": p + "/win", "lose": p + "/lose", "Rivival": p + "/Rivival",
        "VKill": p + "/win/VKill", "VHeadshots": p + "/win/VHeadshots",
        "VCombo": p + "/win/VCombo", "VCoins": p + "/win/VCoins",
        "VBtnHome": p + "/win/BtnHome", "VBtnReload": p + "/win/BtnReload",
        "VBtnNext": p + "/win/BtnNext",
        "starV1": p + "/win/starV1", "starV2": p + "/win/starV2", "starV3": p + "/win/starV3",
        "LKill": p + "/lose/LKill", "LHeadshots": p + "/lose/LHeadshots",
        "LCombo": p + "/lose/LCombo", "LCoins": p + "/lose/LCoins",
        "LBtnHome": p + "/lose/BtnHome", "LBtnReload": p + "/lose/BtnReload",
        "BtnRivival": p + "/Rivival/BtnRivival",
        "timeCanRivival": p + "/Rivival/timeCanRivival",
        "coins": "/Wallet", "system": SYSTEM,
        "btnFireCloneRight": HUD + "/RightHanded/Skills/Skill",
        "btnFireCloneLeft": HUD + "/LeftHanded/SkillsLeftHanded/Skill"})
    right = obj("RightHanded", [stretch()], [
        joystick("Joystick", (0, 0), (300, 300), 1, parent=HUD + "/RightHanded"),
        skill_panel("Skills", False, HUD + "/RightHanded")])
    left = obj("LeftHanded", [stretch()], [
        joystick("JoystickLeftHanded", (1, 0), (-300, 300), 0, parent=HUD + "/LeftHanded"),
        skill_panel("SkillsLeftHanded", True, HUD + "/LeftHanded")], active=False)
    return obj("BattleUI", [stretch(), hud], [
        right, left,
        # The two-player sticks: the controller of the fighters keeps them ready for that mode.
        joystick("JoystickP1", (0, 0), (300, 300), 1, False),
        joystick("JoystickP2", (1, 0), (-300, 300), 2, False),
        health_bar(),
        coin_counter("Coins", (70, -150), (300, 66), 42, (0, 1)),
        button("Pause", (0, -80), (110, 110), "#ffffff40", "II", [call(MENU, "checkPauseMenu")],
               52, anchor=(0.5, 1), key="Escape", pad="Start", radius=0, sprite="circle"),
        popup()])


def pause_menu():
    clear = call(SYSTEM, "hidePopUp")
    return obj("GameMenuUI", [stretch(), image("#05070cc8")], [
        obj("Card", [rt((0, 0), (640, 600)), image("#26304a", "ui_card")]),
        obj("Title", [rt((0, 210), (600, 100)), text("Paused", 68, 4, True)]),
        button("Resume", (0, 80), (440, 104), "#43a047", "Resume", [call(MENU, "Resume")], 46,
               radius=0, sprite="ui_button_wide"),
        button("Restart", (0, -45), (440, 104), "#3a7fd0", "Restart",
               [call(MENU, "Resume"), clear, call(HUD, "ressetAnim"), call(MENU, "Reload")], 46,
               radius=0,
               sprite="ui_button_wide"),
        button("Levels", (0, -170), (440, 104), "#5b6473", "Levels",
               [clear, call(MENU, "ChoiceLevel")], 46, radius=0, sprite="ui_button_wide")],
        active=False)


# ---- the scene -------------------------------------------------------------------------------

def scene(rows):
    weapons = ["%02d" % i for i in range(1, 45)]
    skins = list(range(1, 54))
    sounds = [("ori", 0.5), ("punch", 0.8), ("punch2", 0.8), ("punchBase", 0.7),
              ("punchE", 0.7), ("hurt2", 0.7), ("heal", 0.7), ("protect", 0.7),
              ("freeze", 0.7), ("power", 0.8), ("click", 0.6), ("hit", 0.7), ("swing", 0.6),
              ("coin", 0.6), ("skill", 0.6), ("win", 0.7), ("lose", 0.7)]
    objects = [
        obj("SystemDamage", [{"type": "SystemDamage", "timeDelayWin": 1, "timeDelayLose": 1,
                              "damageBase": 5, "KnockBase": 1, "timeCombo": 3, "quest": "win",
                              "StarC": GRID, "battleUI": HUD,
                              "QuestController": STORES + "/Quests"}]),
        obj("Audio", [{"type": "Audio", "setting": STORES + "/Settings",
                       "sounds": [{"name": n, "volume": v} for n, v in sounds]}]),
        obj("MatchLog", [{"type": "MatchLog"}]),
        # The owners of the save files. Their store screens come with the home screen; until
        # then they keep the assets and the files without a panel.
        obj("Stores", children=[
            obj("Quests", [{"type": "QuestControllerUI",
                            "quest": ["win", "kill", "head", "pickup", "power", "spin"]}]),
            obj("WeaponStore", [{"type": "WeaponStoreUI", "level": "player",
                                 "weapon": weapons, "coinsUpgrade": 150}]),
            obj("SkinStore", [{"type": "SkinUI", "controller": "template:PlayerFighter",
                               "cotsume": skins, "coinUpgrade": 200}]),
            obj("Powers", [{"type": "PowerUI", "power": ["01", "02", "03", "04"]}]),
            obj("Settings", [{"type": "SettingControllerUI",
                              "RightController": HUD + "/RightHanded",
                              "LeftController": HUD + "/LeftHanded"}])]),
        obj("LoadData", [{"type": "LoadData", "starController": GRID,
                          "skinUI": STORES + "/SkinStore",
                          "weaponStoreUI": STORES + "/WeaponStore",
                          "settingControllerUI": STORES + "/Settings",
                          "questControllerUI": STORES + "/Quests",
                          "powerUI": STORES + "/Powers"}]),
        obj("Wallet", [{"type": "Coins", "textCoins": "/UI/Menus/MainScreen/TopBar/Coins/Amount",
                        "BattleCoins": HUD + "/Coins/Amount"}]),
        obj("WeaponManager", [{"type": "WeaponManager", "weaponItem": weapons}]),
        obj("Skins", [{"type": "ControllerSystemSkins", "cotsume": skins}]),
        obj("CameraShake", [{"type": "CameraShakeController", "VirtualCamera": "/CameraRig"}]),
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 5.2,
                             "backgroundColor": "#1d2333"}], tag="MainCamera",
            position=[0, -1.5, -10]),
        obj("CameraGroup", [{"type": "MultipleTargetsCamera", "camera": "/Main Camera",
                             "minDistanceForZoom": 8, "maxPossibleDistance": 16,
                             "smoothing": 0.35, "minSize": 5.2, "maxSize": 10.5}],
            position=[0, -2.5]),
        obj("CameraRig", [{"type": "CameraRig", "camera": "/Main Camera", "damping": 0.15,
                           "follow": "/CameraGroup", "offset": [0, 1]}, {"type": "CameraNoise"}],
            active=False),
        obj("TimeController", [{"type": "TimeController"}]),
        obj("UI", [{"type": "Canvas"},
                   {"type": "SettingMenuUI", "HomeMenuUI": "/UI/Menus", "BattleUI": HUD,
                    "MainScreenUI": "/UI/Menus/MainScreen", "GameMenuUI": "/UI/GameMenuUI",
                    "popUp": HUD + "/popUp", "battleUI": HUD,
                    "weaponStoreUI": STORES + "/WeaponStore", "skinUI": STORES + "/SkinStore",
                    "system": SYSTEM, "test": HUD, "allBattleUI": HUD},
                   {"type": "PauseOnFocusLoss", "menu": MENU, "saves": "/LoadData"}],
            [obj("Menus", [stretch()], [main_screen(rows)]), battle_screen(), pause_menu()]),
        obj("Controller", [{"type": "Pull", "force": 8,
                            "JS": HUD + "/RightHanded/Joystick",
                            "JS2": HUD + "/LeftHanded/JoystickLeftHanded",
                            "P1": HUD + "/JoystickP1", "P2": HUD + "/JoystickP2",
                            "cameraRig": "/CameraRig"}]),
    ]
    return {"name": "game", "objects": objects}


def main():
    rows = level_rows()
    templates = os.path.join(DATA, "templates")
    for t in range(5):
        dump(arena(t), os.path.join(templates, "Arena_%s.json" % TIERS[t]))
    for r in rows:
        dump(level(r), os.path.join(templates, "Level_%02d.json" % r["number"]))
    dump(scene(rows), os.path.join(DATA, "scenes", "game.json"))
    print("wrote %d levels, 5 arenas and the game scene" % len(rows))


if __name__ == "__main__":
    main()
