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
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import arena_themes  # noqa: E402
# Text alignment as the data names it: every text here sits on its box's middle line.
from data_names import MIDDLE_CENTER as CENTER, MIDDLE_LEFT as LEFT  # noqa: E402
from data_names import MIDDLE_RIGHT as RIGHT, layer  # noqa: E402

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


# Seconds from the start of a level to its first spawn check: the first enemy walks in at once.
FIRST_SPAWN_CHECK = 0.6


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


def text(value, size=40, align=CENTER, bold=False, color=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align}
    if bold:
        c["bold"] = True
    if color:
        c["color"] = color
    return c


def label(value, size=40, bold=True, color=None, name="Label"):
    return obj(name, [stretch(), text(value, size, CENTER, bold, color)])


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
    return obj(name, comps, tag="ground", layer=layer("Arena"), position=list(pos))


def arena(t):
    return themed_arena(TIERS[t], ARENAS[t]["platforms"])


# The arenas of the two other modes: the same walls and ground in their own look.
MODE_ARENAS = {"Survival": [(-6, 2, 5), (6, 2, 5)], "Versus": []}


def themed_arena(key, platforms):
    children = arena_themes.arena_art(key) + [
        obj("Underground", [{"type": "SpriteRenderer", "sprite": "white", "size": [160, 40],
                             "color": "#0c0d12", "sortingOrder": -3}], position=[0, -23.5, 1]),
    ]
    children += [box("Ground", (0, -3), (30, 1), arena_themes.ground_sprite(key)),
                 box("WallLeft", (-15, 4), (1, 15), arena_themes.wall_sprite(key)),
                 box("WallRight", (15, 4), (1, 15), arena_themes.wall_sprite(key))]
    sky = box("Sky", (0, 12), (30, 1))
    sky["tag"] = "sky"
    children.append(sky)
    for i, (x, y, w) in enumerate(platforms):
        p = obj("Platform%d" % (i + 1), [
            {"type": "BoxCollider", "size": [w, 0.4]},
            {"type": "SpriteRenderer", "sprite": arena_themes.platform_sprite(key),
             "size": [w, 0.4], "sortingOrder": -2}],
            tag="ground", layer=layer("Arena"), position=[x, y])
        children.append(p)
    bounds = {"type": "CameraBounds", "min": [-15.5, -3.5], "max": [15.5, 12.5], "floor": -2.5}
    return obj("Arena_" + key, [bounds], children=children)


def level(row):
    spawns = [obj("Left", position=[-9, 1]), obj("Right", position=[9, 1])]
    if row["tier"] >= 3:
        spawns.append(obj("Top", position=[0, 8]))
    local = {
        "type": "Local", "played": "Played", "quest": "kill", "questHead": "head",
        "numberEnemysMapHave": row["quota"], "AmoutEnemysAccepted": row["present"],
        "TimeToCheckEnemys": row["period"], "TimeFirstCheck": FIRST_SPAWN_CHECK, "HP": row["hp"], "damagebase": row["base"],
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
                           text(str(k + 1), 92, CENTER, True)])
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
        obj("Title", [rt((0, -105), (1000, 100), (0.5, 1)), text(TIERS[t], 76, CENTER, True)]),
        obj("Subtitle", [rt((0, -175), (1000, 50), (0.5, 1)),
                         text("Levels %d to %d" % (first, last), 34, CENTER, False, "#ffffffa0")]),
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
            obj("Count", [rt((95, 0), (260, 80)), text("0 / %d" % CONDITION_STARS[t], 56, LEFT,
                                                        True)])]),
        obj("Goal", [rt((0, 125), (1200, 50), (0.5, 0))], [
            obj("Caption", [rt((-300, 0), (600, 50)),
                            text(goal_caption, 32, RIGHT, False, "#ffffffb0")]),
            obj("Needed", [rt((48, 0), (76, 50)),
                           text(str(CONDITION_STARS[t]), 36, LEFT, True, GOLD)]),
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
                       text("0", font, LEFT, True, GOLD)])])


def main_screen(rows):
    return obj("MainScreen", [stretch(), image("#161c2c")], [
        obj("TopBar", [stretch()], [
            obj("Title", [rt((60, -75), (800, 90), (0, 1), pivot=(0, 0.5)),
                          text("HINGE BRAWL", 60, LEFT, True)]),
            coin_counter("Coins", (-60, -75), (280, 90), 56, (1, 1))] + store_buttons() +
            [costumes_button()]),
        level_grid(rows)])


# ---- the store screen: weapons and powers -----------------------------------------------------

STORE_SCREEN = "/UI/Menus/StoreScreen"
WEAPON_PANEL = STORE_SCREEN + "/WeaponPanel"
WEAPON_INFO = WEAPON_PANEL + "/Info"
POWER_PANEL = STORE_SCREEN + "/PowerPanel"
POWER_INFO = POWER_PANEL + "/Info"


def store_buttons():
    """The grid's round buttons to the store (weapons tab) and to the powers tab."""
    def round_button(name, x, sprite, tab, key, pad):
        return button(name, (x, -75), (96, 96), "#ffffff", None,
                      [call(MENU, "OpenScreen", "StoreScreen"), call(STORE_SCREEN, tab)],
                      anchor=(1, 1), key=key, pad=pad, radius=0, sprite=sprite)
    # Packed between the coin counter and the tier title, which on a 16:9 screen reaches
    # within 700 units of the right edge ("Intermediate").
    return [round_button("PowersBtn", -395, "ui_powers", "Power", "P", "X"),
            round_button("StoreBtn", -505, "ui_store", "Weapon", "S", "Y")]


def power_button_face(b):
    """A HUD power button: the power's icon (set by the panel from the power) over its name."""
    b["children"][0]["components"][0] = rt((0, -44), (140, 40))
    b["children"][0]["components"][1]["fontSize"] = 24
    b["children"].insert(0, obj("Icon", [rt((0, 12), (92, 92)),
                                         image(sprite="power_heal", raycast=False,
                                               preserveAspect=True)]))
    b["children"].append(obj("Amount", [rt((44, 44), (60, 44)),
                                        dict(text("0", 34, CENTER, True), raycastTarget=False)]))


def weapon_store_owner(weapons):
    return {"type": "WeaponStoreUI", "level": "player", "weapon": weapons, "coinsUpgrade": 150,
            "StoreWeapon": WEAPON_PANEL + "/Grid/Content",
            "PrefabButton": WEAPON_PANEL + "/SlotTemplate", "Info": WEAPON_INFO,
            "coins": "/Wallet", "dataButtonBuy": WEAPON_INFO + "/Buy",
            "equip": WEAPON_INFO + "/Upgrade/Equip", "unequip": WEAPON_INFO + "/Upgrade/Unequip"}


def power_store_owner():
    return {"type": "PowerUI", "power": ["01", "02", "03", "04"], "coins": "/Wallet",
            "local": POWER_PANEL + "/List", "prefab": POWER_PANEL + "/SlotTemplate",
            "namePow": POWER_INFO + "/Name", "imagePow": POWER_INFO + "/Icon",
            "numberPow": POWER_INFO + "/Count/Amount", "description": POWER_INFO + "/Description",
            "Buy": POWER_INFO + "/Buy", "costPow": POWER_INFO + "/Buy/Price"}


def bar(name, y, caption, color):
    path = WEAPON_INFO + "/" + name
    return [obj(name + "Label", [rt((-250, y), (180, 44)), text(caption, 30, LEFT, False,
                                                             "#ffffffc0")]),
            obj(name, [rt((90, y), (460, 34)), image("#10131cc0", radius=17, raycast=False),
                       {"type": "Slider", "interactable": False, "minValue": 0,
                        "maxValue": 100, "value": 0, "fillImage": path + "/Fill"}],
                [obj("Fill", [stretch(4), image(color, radius=13, raycast=False)])])]


def weapon_slot_template():
    path = WEAPON_PANEL + "/SlotTemplate"
    slot = {"type": "ButtonStoreUI", "mySeft": path, "spriteCheckbuy": "store_slot_owned",
            "spriteDefault": "store_slot", "text": path + "/Name", "image": path + "/Picture",
            "info": WEAPON_INFO, "weaponStoreUI": STORES + "/WeaponStore",
            "data": WEAPON_INFO + "/Buy", "BorderChoice": path + "/Equipped",
            "BorderSelect": path + "/Selected"}
    return obj("SlotTemplate", [
        {"type": "RectTransform", "sizeDelta": [216, 226]}, image(sprite="store_slot"),
        {"type": "Button", "onClick": [call(path, "setIdtoSkinUI"), call(path, "SetValues")]},
        slot], [
        obj("Picture", [rt((0, 22), (170, 150)), image(sprite="weapon_01", raycast=False,
                                                       preserveAspect=True)]),
        obj("Name", [rt((0, 14), (-16, 50), (0, 0), (1, 0), pivot=(0.5, 0)),
                     text("Weapon", 24, CENTER, True)]),
        obj("Equipped", [rt((-10, -10), (44, 44), (1, 1), pivot=(1, 1)),
                         image("#43a047", radius=22, raycast=False)],
            [label("E", 28)], active=False),
        obj("Selected", [stretch(), image(sprite="store_select", raycast=False)],
            active=False)], active=False)


def weapon_panel():
    info = WEAPON_INFO
    store = STORES + "/WeaponStore"
    panel = {"type": "InfoStoreUI", "nameItem": info + "/Name", "imageItem": info + "/Picture",
             "levelUnlock": info + "/Unlock", "damage": info + "/Damage",
             "skill": info + "/Skill", "buttonBuy": info + "/Buy", "buttonUP": info + "/Buy",
             "buttonUPText": info + "/Buy/Label", "imgCoins": info + "/Buy/CoinIcon",
             "imgVideo": info + "/Buy/VideoIcon", "btnUpgrade": info + "/Upgrade",
             "buttonUpgrade": info + "/Upgrade/UpgradeBtn",
             "buttonUpgradeText": info + "/Upgrade/UpgradeBtn/Label",
             "buttonEquip": info + "/Upgrade/Equip", "buttonUnEquip": info + "/Upgrade/Unequip"}
    buy = button("Buy", (0, 95), (460, 100), "#f0a030", None, [call(store, "buy")], key="Return",
                 pad="A", radius=0, sprite="ui_button_wide")
    buy["components"].append({"type": "dataID"})
    buy["children"] = [
        obj("CoinIcon", [rt((-150, 0), (60, 60)), image(sprite="ui_coin", raycast=False,
                                                         preserveAspect=True)]),
        obj("VideoIcon", [rt((-150, 0), (64, 64)), image("#3a3f4c", "ui_video", raycast=False,
                                                          preserveAspect=True)], active=False),
        obj("Label", [rt((30, 0), (300, 90)), text("0", 44, CENTER, True, "#3a2a10")])]
    upgrade = obj("Upgrade", [rt((0, 95), (700, 100))], [
        button("UpgradeBtn", (-175, 0), (330, 100), "#3a7fd0", "Upgrade  150",
               [call(store, "UpgradeWeapon")], 34, key="U", pad="Y", radius=0,
               sprite="ui_button"),
        button("Equip", (175, 0), (330, 100), "#43a047", "Equip", [call(store, "EquipWeapon")],
               38, key="Space", pad="X", radius=0, sprite="ui_button"),
        button("Unequip", (175, 0), (330, 100), "#5b6473", "Unequip",
               [call(store, "UnEquipWeapon")], 38, key="Space", pad="X", radius=0,
               sprite="ui_button", active=False)], active=False)
    info_panel = obj("Info", [rt((-60, -75), (720, 740), (1, 0.5), pivot=(1, 0.5)),
                              image("#26304a", radius=28), panel], [
        obj("Name", [rt((0, 305), (680, 70)), text("Weapon", 52, CENTER, True)]),
        obj("Picture", [rt((0, 135), (400, 250)), image(sprite="weapon_44", raycast=False,
                                                        preserveAspect=True)]),
        obj("Unlock", [rt((0, -20), (680, 50)), text("Level 1", 32, CENTER, False, GOLD)])] +
        bar("Damage", -85, "Damage", "#ff7a4d") + bar("Skill", -140, "Skill", "#7a9aff") +
        [obj("Hint", [rt((0, -325), (700, 40)),
                      text("Arrows choose · Return buys · U upgrades · Space equips", 22, CENTER,
                           False, "#ffffff80")]),
         buy, upgrade], tag="storeWeapon")
    # Buttons sit in the lower half of the card.
    for c in info_panel["children"]:
        if c["name"] in ("Buy", "Upgrade"):
            c["components"][0]["anchoredPosition"] = [0, -235]
    grid = obj("Grid", [rt((60, -75), (1000, 740), (0, 0.5), pivot=(0, 0.5)),
                        image("#10131c80", radius=20),
                        {"type": "ScrollView", "content": WEAPON_PANEL + "/Grid/Content"}], [
        obj("Content", [stretch(),
                        {"type": "GridLayout", "cellSize": [216, 226], "spacing": [24, 24],
                         "padding": [14, 18], "constraintCount": 4}])])
    keys = {"type": "GridKeys", "grid": WEAPON_PANEL + "/Grid/Content",
            "scroll": WEAPON_PANEL + "/Grid", "marker": "Selected"}
    return obj("WeaponPanel", [stretch(), keys], [grid, info_panel, weapon_slot_template()])


def power_panel():
    info = POWER_INFO
    store = STORES + "/Powers"
    path = POWER_PANEL + "/SlotTemplate"
    template = obj("SlotTemplate", [
        {"type": "RectTransform", "sizeDelta": [900, 150]}, image("#2e3a58", radius=24),
        {"type": "Button", "onClick": [call(path, "setIdtoSkinUI")]},
        {"type": "ButtonPowUI", "namePowOnButton": path + "/Name", "image": path + "/Icon",
         "border": path + "/Selected", "powerUI": store, "SelectBorder": path + "/Selected"}], [
        obj("Icon", [rt((95, 0), (120, 120), (0, 0.5)), image(sprite="power_heal",
                                                                raycast=False,
                                                                preserveAspect=True)]),
        obj("Name", [rt((200, 0), (600, 80), (0, 0.5), pivot=(0, 0.5)),
                     text("Power", 46, LEFT, True)]),
        obj("Selected", [stretch(), image(sprite="store_select_wide", raycast=False)],
            active=False)], active=False)
    buy = button("Buy", (0, -235), (460, 100), "#f0a030", None, [call(store, "BuyPow")],
                 key="Return", pad="A", radius=0, sprite="ui_button_wide")
    buy["children"] = [
        obj("CoinIcon", [rt((-150, 0), (60, 60)), image(sprite="ui_coin", raycast=False,
                                                         preserveAspect=True)]),
        obj("Price", [rt((30, 0), (300, 90)), text("0", 44, CENTER, True, "#3a2a10")])]
    info_panel = obj("Info", [rt((-60, -75), (720, 740), (1, 0.5), pivot=(1, 0.5)),
                              image("#26304a", radius=28)], [
        obj("Name", [rt((0, 305), (680, 70)), text("Power", 52, CENTER, True)]),
        obj("Icon", [rt((0, 140), (220, 220)), image(sprite="power_freeze", raycast=False,
                                                     preserveAspect=True)]),
        obj("Count", [rt((0, -20), (700, 60))], [
            obj("Caption", [rt((-70, 0), (220, 60)), text("Owned", 34, RIGHT, False,
                                                          "#ffffffc0")]),
            obj("Amount", [rt((110, 0), (120, 60)), text("0", 48, LEFT, True, GOLD)])]),
        obj("Description", [rt((0, -110), (660, 100)), text("", 30, CENTER, False, "#ffffffd0")]),
        obj("Hint", [rt((0, -325), (700, 40)),
                     text("Arrows choose · Return buys one", 22, CENTER, False, "#ffffff80")]),
        buy])
    keys = {"type": "GridKeys", "grid": POWER_PANEL + "/List", "marker": "Selected"}
    return obj("PowerPanel", [stretch(), keys], [
        obj("List", [rt((60, -75), (900, 740), (0, 0.5), pivot=(0, 0.5)),
                     {"type": "GridLayout", "cellSize": [900, 150], "spacing": [0, 30],
                      "padding": [0, 20], "constraintCount": 1}]),
        info_panel, template], active=False)


def store_screen():
    """The store screen beside the level grid: weapon and power tabs, the wallet, a way back."""
    def tab(name, x, caption, method, key, pad):
        return button(name, (x, -190), (300, 84), "#3a4a70", caption,
                      [call(STORE_SCREEN, method)], 38, anchor=(0.5, 1), key=key, pad=pad,
                      radius=20)
    tabs = {"type": "StoreUI", "weapon": WEAPON_PANEL, "power": POWER_PANEL,
            "video": STORE_SCREEN + "/TopBar/FreeCoins", "numberLimit": 5}
    top = obj("TopBar", [stretch()], [
        button("Back", (110, -80), (110, 110), "#ffffff", None, [call(MENU, "ChoiceLevel")],
               anchor=(0, 1), key="Escape", pad="B", radius=0, sprite="ui_arrow_left"),
        obj("Title", [rt((200, -80), (600, 90), (0, 1), pivot=(0, 0.5)),
                      text("STORE", 60, LEFT, True)]),
        button("FreeCoins", (-540, -80), (300, 84), "#43a047", "+300 video",
               [call("/Wallet", "viewVideo")], 30, anchor=(1, 1), radius=20),
        coin_counter("Coins", (-60, -80), (300, 90), 56, (1, 1))])
    return obj("StoreScreen", [stretch(), image("#161c2c"), tabs], [
        top, tab("WeaponsTab", -170, "Weapons", "Weapon", "Q", "LeftShoulder"),
        tab("PowersTab", 170, "Powers", "Power", "E", "RightShoulder"),
        weapon_panel(), power_panel()], active=False)


# ---- the costume store ----------------------------------------------------------------------
#
# A screen of its own beside the level grid: the slots on the left (eight to a row), the
# selected costume on the right as a paper doll with its health bar and the buy, upgrade, equip
# and unequip buttons. The store's logic (SkinUI) stays with the other save owners under
# /Stores and points at this screen.

COSTUMES = "/UI/Menus/CostumeScreen"
SKIN_STORE = STORES + "/SkinStore"
# The paper doll: canvas units per world unit of the fighter, and where its parts stand (the
# fighter's own rest positions, arms and legs a little apart). The head's centre sits 140 above
# the doll's origin, where the store puts it.
DOLL = 250
DOLL_PARTS = [
    # image, canvas of the costume's picture (world units), where it is drawn (world)
    ("UpperArm_L", (0.2, 0.44), (-0.17, 1.31)), ("LowerArm_L", (0.2, 0.42), (-0.17, 0.97)),
    ("UpperLeg_L", (0.2, 0.5), (-0.06, 0.64)), ("LowerLeg_L", (0.28, 0.48), (-0.06, 0.21)),
    # the chest's picture hangs 0.1 below the chest (its pivot is above its centre); the hip
    # goes over the cape
    ("Chest", (0.56, 1.0), (0, 1.19)), ("Hip", (0.42, 0.3), (0, 0.93)),
    ("UpperLeg_R", (0.2, 0.5), (0.06, 0.64)), ("LowerLeg_R", (0.28, 0.48), (0.06, 0.21)),
    ("Head", None, (0, 1.72)),
    ("UpperArm_R", (0.2, 0.44), (0.17, 1.31)), ("LowerArm_R", (0.2, 0.42), (0.17, 0.97)),
]


def costumes_button():
    """The grid's round button to the costume store, leftmost of the top bar's buttons."""
    open_store = [call(MENU, "OpenScreen", "CostumeScreen")]
    b = button("CostumesBtn", (-615, -75), (96, 96), "#7a5ae0", None, open_store,
               anchor=(1, 1), key="C", radius=0, sprite="circle")
    b["children"] = [obj("Icon", [rt((0, 2), (64, 74)),
                                  image(sprite="cotsume_02_icon", raycast=False,
                                        preserveAspect=True)])]
    return b


def costume_slot():
    path = COSTUMES + "/SlotTemplate"
    return obj("SlotTemplate", [
        {"type": "RectTransform", "sizeDelta": [128, 120]},
        image(sprite="ui_costume_slot"),
        {"type": "Button", "onClick": [call(path, "setIdtoSkinUI")]},
        {"type": "ButtonSkinUI", "nameSkin": path + "/Name", "imageSkin": path + "/Icon",
         "skinUI": SKIN_STORE, "SelectBorder": path + "/Select",
         "ChoiceBorder": path + "/Worn", "meButton": path, "thisImage": path}], [
        obj("Icon", [rt((0, 12), (78, 90)), image(sprite="cotsume_01_icon", raycast=False)]),
        obj("Name", [rt((0, -44), (126, 28)), text("Costume", 19, CENTER, True, "#ffffffe0")]),
        obj("Select", [stretch(), image(sprite="ui_costume_select", raycast=False)],
            active=False),
        obj("Worn", [rt((-22, -22), (40, 40), (1, 1)),
                     image(sprite="ui_costume_worn", raycast=False)], active=False)],
        active=False)


def paper_doll():
    parts = []
    for name, canvas, (x, y) in DOLL_PARTS:
        pos = (round(x * DOLL), round((y - 1.72) * DOLL + 140))
        if canvas is None:
            # The head picture is placed and sized by the store; its holder is the doll's.
            parts.append(obj("HeadHolder", [rt((0, 0), (200, 180))], [
                obj("Head", [rt((0, 140), (170, 225)), image(sprite="cotsume_01_picture",
                                                             raycast=False)])]))
            continue
        size = (round(canvas[0] * DOLL), round(canvas[1] * DOLL))
        parts.append(obj(name, [rt(pos, size), image(raycast=False)]))
    floor = obj("Floor", [rt((0, round(-1.72 * DOLL + 130)), (300, 48)),
                          image(sprite="ui_costume_doll_floor", raycast=False)])
    return obj("Doll", [rt((0, 100), (10, 10))], [floor] + parts)


def costume_screen():
    panel = COSTUMES + "/Preview"
    back = [call(MENU, "ChoiceLevel")]
    coin_row = lambda name, caption, calls, color, price, y, w=440: button(  # noqa: E731
        name, (0, y), (w, 84), color, None, calls, radius=0, sprite="ui_button_wide")
    buy = coin_row("Buy", None, [call(SKIN_STORE, "BuyCotsumeNew")], "#43a047", True, 0)
    buy["children"] = [
        obj("Caption", [rt((-120, 0), (160, 80)), text("Buy", 44, CENTER, True)]),
        obj("Coin", [rt((20, 0), (56, 56)), image(sprite="ui_coin", raycast=False,
                                                preserveAspect=True)]),
        obj("Price", [rt((150, 0), (180, 80)), text("0", 40, LEFT, True, GOLD)])]
    upgrade = coin_row("Upgrade", None, [call(SKIN_STORE, "UpgradeCotsumeNew")], "#3a7fd0",
                       True, 47)
    upgrade["children"] = [
        obj("Caption", [rt((-55, 0), (300, 80)), text("Upgrade +10%", 32, CENTER, True)]),
        obj("Coin", [rt((118, 0), (44, 44)), image(sprite="ui_coin", raycast=False,
                                                 preserveAspect=True)]),
        obj("Price", [rt((180, 0), (80, 80)), text("200", 32, LEFT, True, GOLD)])]
    equip = button("Equip", (0, -47), (440, 84), "#43a047", "Equip",
                   [call(SKIN_STORE, "EquipCotsume")], 42, radius=0, sprite="ui_button_wide")
    unequip = button("UnEquip", (0, -47), (440, 84), "#8a4a4a", "Take off",
                     [call(SKIN_STORE, "UnEquipCotsume")], 42, radius=0,
                     sprite="ui_button_wide", active=False)
    preview = obj("Preview", [rt((-370, -20), (640, 900), (1, 0.5)),
                              image("#26304a", "ui_card_tall")], [
        obj("Name", [rt((0, -60), (600, 80), (0.5, 1)), text("Costume", 56, CENTER, True)]),
        paper_doll(),
        obj("HP", [rt((30, -235), (440, 44)), image("#10131cc0", radius=22, raycast=False),
                   {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 100,
                    "value": 100, "fillImage": panel + "/HP/Fill"},
                   {"type": "SliderLabel", "slider": panel + "/HP",
                    "text": panel + "/HP/Value"}], [
            obj("Fill", [stretch(5), image("#5fd068", radius=17, raycast=False)]),
            obj("Value", [stretch(), text("100 / 100", 30, CENTER, True)]),
            obj("Label", [rt((-280, 0), (100, 44)), text("HP", 34, RIGHT, True, "#ffffffe0")])]),
        obj("BuyCotsume", [rt((0, -352), (600, 200))], [buy]),
        obj("UpgradeCotsume", [rt((0, -352), (600, 200))], [upgrade, equip, unequip],
            active=False)])
    grid = obj("Slots", [rt((60, -65), (1094, 888), (0, 0.5), pivot=(0, 0.5)),
                         {"type": "GridLayout", "cellSize": [128, 120], "spacing": [10, 8],
                          "constraintCount": 8}])
    header = obj("TopBar", [stretch()], [
        button("Back", (110, -75), (110, 110), "#ffffffd0", None, back, anchor=(0, 1),
               key="Backspace", pad="B", radius=0, sprite="ui_arrow_left"),
        obj("Title", [rt((200, -75), (800, 90), (0, 1), pivot=(0, 0.5)),
                      text("COSTUMES", 60, LEFT, True)]),
        coin_counter("Coins", (-60, -75), (360, 90), 56, (1, 1))])
    return obj("CostumeScreen", [stretch(), image("#161c2c"),
                                 {"type": "CoinsLabel", "coins": "/Wallet",
                                  "label": COSTUMES + "/TopBar/Coins/Amount"}],
               [header, grid, preview, costume_slot()], active=False)


def skin_store(skins):
    p = COSTUMES + "/Preview"
    d = p + "/Doll"
    store = {"type": "SkinUI", "coins": "/Wallet", "nameCotsumeInfo": p + "/Name",
             "HP": p + "/HP", "BuyCotsume": p + "/BuyCotsume", "Buy": p + "/BuyCotsume/Buy",
             "costBuy": p + "/BuyCotsume/Buy/Price", "imgCoins": p + "/BuyCotsume/Buy/Coin",
             "UpgradeCotsume": p + "/UpgradeCotsume",
             "costUpgrade": p + "/UpgradeCotsume/Upgrade/Price",
             "Equip": p + "/UpgradeCotsume/Equip", "UnEquip": p + "/UpgradeCotsume/UnEquip",
             "spriteDefault": "ui_costume_slot", "spriteBuyCotsume": "ui_costume_slot_owned",
             "prefab": COSTUMES + "/SlotTemplate", "local": COSTUMES + "/Slots",
             "systemSkins": "/Skins", "controller": "template:PlayerFighter",
             "cotsume": skins, "coinUpgrade": 200}
    for name, _, _ in DOLL_PARTS:
        store[name] = d + ("/HeadHolder/Head" if name == "Head" else "/" + name)
    return obj("SkinStore", [store])


def costume_table():
    """The costume table read at start over the costume assets."""
    return obj("CostumeTable", [{"type": "LoadCotsumeEx", "loadData": "/LoadData",
                                 "controllerSkin": "/Skins"}])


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
        power_button_face(b)
        return b

    panel = {"type": "SetSkillController", "powerUI": STORES + "/Powers",
             "questControllerUI": STORES + "/Quests", "pow1": "01", "pow2": "02",
             "pow3": "03", "pow4": "04", "skill": path + "/Skill",
             "thowAndPick": path + "/ThrowPick"}
    for i in range(1, 5):
        panel["spell%d" % i] = "%s/Spell%d" % (path, i)
        panel["amount%d" % i] = "%s/Spell%d/Amount" % (path, i)
        panel["icon%d" % i] = "%s/Spell%d/Icon" % (path, i)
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
        obj("Label", [stretch(), text("HP", 34, CENTER, True, "#ffffffe0")])])


def stat_rows(prefix, names):
    rows = []
    for i, (field, caption) in enumerate(names):
        y = 95 - 42 * i
        rows.append(obj(caption.replace(" ", "") + "Label", [rt((-180, y), (180, 38)),
                                                   text(caption, 25, LEFT, False, "#ffffffc0")]))
        rows.append(obj(prefix + field, [rt((-62, y), (100, 38)), text("0", 30, RIGHT, True)]))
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
        obj("Title", [rt((-144, 205), (270, 56)), text("VICTORY", 44, CENTER, True, GOLD)]),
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
                     text("Each button collects the coins", 18, CENTER, False, "#ffffff90")])])
    lose = obj("lose", [stretch()], [
        obj("Title", [rt((-144, 205), (270, 56)), text("DEFEAT", 44, CENTER, True, "#ff6b6b")])] +
        stat_rows("L", stats) + [
        face_button("BtnReload", 150, "#3a7fd0", "Restart", [clear, reset, call(MENU, "Reload")],
                    "R"),
        face_button("BtnHome", 62, "#5b6473", "Levels", [clear, call(MENU, "ChoiceLevel")],
                    "Backspace")], active=False)
    revival = obj("Rivival", [stretch()], [
        obj("Card", [rt((0, 40), (420, 330)), image("#26304a", "ui_card")]),
        obj("Title", [rt((0, 170), (400, 56)), text("Revive?", 44, CENTER, True)]),
        obj("timeCanRivival", [rt((0, 90), (200, 110)), text("5", 100, CENTER, True, "#00ff00")]),
        button("BtnRivival", (0, 2), (330, 72), "#43a047", "Revive (video)",
               [call(MENU, "Reload2"), clear], 30, key="Return", radius=0, sprite="ui_button"),
        obj("Hint", [rt((0, -70), (400, 40)),
                     text("Wait out the count to give up", 20, CENTER, False, "#ffffff90")])],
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
    numbers, combo, ko = hud_feedback()
    return obj("BattleUI", [stretch(), hud], [
        numbers, right, left,
        # The two-player sticks: the controller of the fighters keeps them ready for that mode.
        joystick("JoystickP1", (0, 0), (300, 300), 1, False),
        joystick("JoystickP2", (1, 0), (-300, 300), 2, False),
        health_bar(),
        coin_counter("Coins", (70, -150), (300, 66), 42, (0, 1)),
        button("Pause", (0, -80), (110, 110), "#ffffff40", "II", [call(MENU, "checkPauseMenu")],
               52, anchor=(0.5, 1), key="Escape", pad="Start", radius=0, sprite="circle"),
        combo, ko, controls_hint(),
        popup()])


# ---- hit feedback ----------------------------------------------------------------------------

FEEDBACK = "/HitFeedback"


def sparks(name, count, speed, size, life, start, end, order):
    return obj(name, [{"type": "ParticleEffect", "playOnAwake": False, "burstCount": count,
                       "lifetime": life, "speed": speed, "speedRandom": 0.6, "spread": 360,
                       "gravityScale": 0.35, "startSize": size, "endSize": 0,
                       "startColor": start, "endColor": end, "maxParticles": 400,
                       "sortingOrder": order}])


def hit_feedback():
    """The world half of the hit feedback: sparks, the head-hit burst and the component."""
    return obj("HitFeedback", [{
        "type": "HitFeedback", "sparks": FEEDBACK + "/Sparks",
        "headBurst": FEEDBACK + "/HeadBurst", "numbers": HUD + "/Numbers",
        "koBanner": HUD + "/KO", "timeController": "/TimeController",
        "comboText": HUD + "/Combo/Count", "combo": HUD + "/Combo", "comboWindow": 3,
        "numbersToggle": "/UI/GameMenuUI/DamageNumbers", "headSound": "headHit"}], [
        sparks("Sparks", 12, 5.5, 0.16, 0.28, "#fff6c0", "#ff8a2a00", 30),
        sparks("HeadBurst", 30, 8.5, 0.26, 0.45, "#ffffff", "#ffc23a00", 31)])


def hud_feedback():
    """The HUD half: the damage numbers' layer (under the buttons), the combo counter and the
    K.O. banner."""
    numbers = obj("Numbers", [stretch()])
    combo = obj("Combo", [rt((0, -215), (520, 90), (0.5, 1))], [
        obj("Back", [stretch(), image("#05070c90", radius=45, raycast=False)]),
        obj("Count", [stretch(), text("COMBO x2", 58, CENTER, True, GOLD)])], active=False)
    ko = obj("KO", [rt((0, 60), (1200, 300))], [
        obj("Band", [rt((0, 0), (2400, 230)), image("#05070cb0", raycast=False)]),
        obj("Shadow", [rt((8, -10), (1200, 300)), text("K.O.", 220, CENTER, True, "#5a1a10")]),
        obj("Title", [rt((0, 0), (1200, 300)), text("K.O.", 220, CENTER, True, GOLD)])],
        active=False)
    return numbers, combo, ko


def controls_hint():
    """The first match's lesson: the controls of the device in use, until the first move."""
    path = HUD + "/ControlsHint"
    pill = "#05070cc8"

    def callout(name, pos, anchor, caption, width, arrow=True):
        children = [obj("Back", [stretch(), image(pill, radius=36, raycast=False)]),
                    obj("Label", [stretch(), text(caption, 40, CENTER, True)])]
        if arrow:
            children.append(obj("Arrow", [rt((0, -62), (80, 50)),
                                          text("\u25bc", 44, CENTER, True, GOLD)]))
        return obj(name, [rt(pos, (width, 72), anchor)], children)

    def card(name, title, rows):
        children = [obj("Back", [stretch(), image(pill, radius=34, raycast=False)]),
                    obj("Title", [rt((0, -60), (860, 70), (0.5, 1)), text(title, 50, CENTER, True,
                                                                          GOLD)])]
        for i, (keys, what) in enumerate(rows):
            y = -140 - 62 * i
            children.append(obj("Keys%d" % (i + 1), [rt((-30, y), (400, 56), (0.5, 1),
                                                         pivot=(1, 0.5)),
                                                      text(keys, 40, RIGHT, True)]))
            children.append(obj("What%d" % (i + 1), [rt((10, y), (440, 56), (0.5, 1),
                                                         pivot=(0, 0.5)),
                                                      text(what, 38, LEFT, False, "#ffffffd0")]))
        height = 170 + 62 * len(rows)
        return obj(name, [rt((0, 80), (900, height))], children, active=False)

    touch = obj("Touch", [stretch()], [
        callout("Move", (300, 560), (0, 0), "Drag to move and swing", 560),
        callout("Skill", (-250, 440), (1, 0), "Weapon skill", 330),
        callout("Throw", (-560, 310), (1, 0), "Pick up / throw", 360),
        callout("Powers", (-460, -300), (1, 1), "Powers: heal, shield, freeze, blast", 860,
                arrow=False),
        obj("Goal", [rt((0, 140), (1300, 90))], [
            obj("Back", [stretch(), image(pill, radius=45, raycast=False)]),
            obj("Label", [stretch(), text("Swing into the enemies to knock them out!", 42, CENTER,
                                          True, GOLD)])])])
    keys = card("Keys", "Keyboard", [("W A S D", "move and swing"), ("J", "weapon skill"),
                                     ("K", "pick up / throw"), ("1 2 3 4", "powers"),
                                     ("Esc", "pause")])
    pad = card("Pad", "Controller", [("Left stick", "move and swing"), ("X", "weapon skill"),
                                     ("A", "pick up / throw"), ("Start", "pause")])
    hint = {"type": "ControlsHint", "touch": path + "/Touch", "keys": path + "/Keys",
            "pad": path + "/Pad",
            "joysticks": [HUD + "/RightHanded/Joystick", HUD + "/LeftHanded/JoystickLeftHanded"]}
    return obj("ControlsHint", [stretch(), hint], [touch, keys, pad])


def numbers_toggle():
    """The pause menu's switch for the floating damage numbers."""
    path = "/UI/GameMenuUI/DamageNumbers"
    return obj("DamageNumbers", [rt((0, -262), (440, 60)),
                                 {"type": "Toggle", "isOn": True, "graphic": path + "/Box/Mark",
                                  "onValueChanged": [call(FEEDBACK, "SetDamageNumbers")]}], [
        obj("Box", [rt((-190, 0), (52, 52)), image("#ffffff30", radius=10)], [
            obj("Mark", [rt((0, 0), (34, 34)), image(GOLD, radius=6, raycast=False)])]),
        obj("Label", [rt((40, 0), (360, 60)), text("Damage numbers", 34, LEFT, False)])])


def pause_menu():
    clear = call(SYSTEM, "hidePopUp")
    return obj("GameMenuUI", [stretch(), image("#05070cc8")], [
        obj("Card", [rt((0, -25), (640, 690)), image("#26304a", "ui_card")]),
        obj("Title", [rt((0, 210), (600, 100)), text("Paused", 68, CENTER, True)]),
        button("Resume", (0, 80), (440, 104), "#43a047", "Resume", [call(MENU, "Resume")], 46,
               radius=0, sprite="ui_button_wide"),
        button("Restart", (0, -45), (440, 104), "#3a7fd0", "Restart",
               [call(MENU, "Resume"), clear, call(HUD, "ressetAnim"), call(MENU, "Reload")], 46,
               radius=0,
               sprite="ui_button_wide"),
        button("Levels", (0, -170), (440, 104), "#5b6473", "Levels",
               [clear, call(MENU, "ChoiceLevel")], 46, radius=0, sprite="ui_button_wide"),
        numbers_toggle()],
        active=False)


def skill_sounds():
    """The weapon skills' own sounds (the saw's whirr loops while it rides)."""
    plain = [("skill_MacheteBullet", 0.7), ("skill_UpdateMacheteBullet", 0.7)]
    later = [("skill_BoomerangEffect", 0.5), ("skill_HoloMaceEffect", 0.7),
             ("skill_DarkinScytheEffect", 0.7), ("skill_ElkhartTrumpetSounds", 0.8),
             ("skill_Lightning", 0.9), ("skill_MeteoEffect", 0.6), ("skill_LaserEffect", 0.4),
             ("skill_Laze", 0.7), ("skill_blast", 0.9), ("skill_impact", 0.6)]
    listed = {n for n, _ in plain + later} | {"skill_tobiSawEffect"}
    # Every other skill sound of sounds.json (the projectiles' shots, the throw) at one volume,
    # so that a skill template's cue always finds its sound in the game.
    with open(os.path.join(DATA, "sounds.json")) as f:
        defined = [d["name"] for d in json.load(f)["sounds"]]
    rest = sorted(n for n in defined if n.startswith("skill_") and n not in listed)
    return ([{"name": n, "volume": v} for n, v in plain] +
            [{"name": "skill_tobiSawEffect", "loop": True, "volume": 0.55}] +
            [{"name": n, "volume": v} for n, v in later] +
            [{"name": n, "volume": 0.6} for n in rest])


# ---- the scene -------------------------------------------------------------------------------

def scene(rows):
    weapons = ["%02d" % i for i in range(1, 45)]
    skins = list(range(1, 54))
    sounds = [("ori", 0.5), ("punch", 0.8), ("punch2", 0.8), ("punchBase", 0.7),
              ("punchE", 0.7), ("hurt2", 0.7), ("heal", 0.7), ("protect", 0.7),
              ("freeze", 0.7), ("power", 0.8), ("click", 0.6), ("hit", 0.7), ("swing", 0.6),
              ("coin", 0.6), ("skill", 0.6), ("win", 0.7), ("lose", 0.7),
              ("headHit", 0.9)]
    objects = [
        obj("SystemDamage", [{"type": "SystemDamage", "timeDelayWin": 1, "timeDelayLose": 1,
                              "damageBase": 5, "KnockBase": 1, "timeCombo": 3, "quest": "win",
                              "StarC": GRID, "battleUI": HUD,
                              "QuestController": STORES + "/Quests"}]),
        obj("Audio", [{"type": "Audio", "setting": STORES + "/Settings",
                       "sounds": [{"name": n, "volume": v} for n, v in sounds] +
                       skill_sounds()}]),
        obj("MatchLog", [{"type": "MatchLog"}]),
        # The owners of the save files. Their store screens come with the home screen; until
        # then they keep the assets and the files without a panel.
        obj("Stores", children=[
            obj("Quests", [{"type": "QuestControllerUI",
                            "quest": ["win", "kill", "head", "pickup", "power", "spin"]}]),
            obj("WeaponStore", [weapon_store_owner(weapons)]),
            skin_store(skins),
            obj("Powers", [power_store_owner()]),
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
                        "BattleCoins": HUD + "/Coins/Amount",
                        "StoreCoins": STORE_SCREEN + "/TopBar/Coins/Amount"}]),
        obj("WeaponManager", [{"type": "WeaponManager", "weaponItem": weapons}]),
        obj("Skins", [{"type": "ControllerSystemSkins", "cotsume": skins}]),
        costume_table(),
        obj("CameraShake", [{"type": "CameraShakeController", "VirtualCamera": "/CameraRig"}]),
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 5.2,
                             "backgroundColor": "#1d2333"}], tag="MainCamera",
            position=[0, -1.5, -10]),
        obj("CameraGroup", [{"type": "MultipleTargetsCamera", "camera": "/Main Camera",
                             "minDistanceForZoom": 8, "maxPossibleDistance": 16,
                             "smoothing": 0.35, "minSize": 5.2, "maxSize": 10.5,
                             "marginAbove": 3.4}],
            position=[0, -2.5]),
        # The rig follows the fighters' framer from the first frame (the framer does the
        # smoothing and keeps the view inside the arena).
        obj("CameraRig", [{"type": "CameraRig", "camera": "/Main Camera", "damping": 0,
                           "follow": "/CameraGroup"}, {"type": "CameraNoise"}]),
        # The last kill's slow motion: a quarter speed, back to full within a second.
        obj("TimeController", [{"type": "TimeController", "slowdownFactor": 0.25,
                               "slowndownLength": 1.0}]),
        hit_feedback(),
        obj("UI", [{"type": "Canvas"},
                   {"type": "SettingMenuUI", "HomeMenuUI": "/UI/Menus", "BattleUI": HUD,
                    "MainScreenUI": "/UI/Menus/MainScreen", "GameMenuUI": "/UI/GameMenuUI",
                    "popUp": HUD + "/popUp", "battleUI": HUD,
                    "weaponStoreUI": STORES + "/WeaponStore", "skinUI": STORES + "/SkinStore",
                    "system": SYSTEM, "test": HUD, "allBattleUI": HUD},
                   {"type": "PauseOnFocusLoss", "menu": MENU, "saves": "/LoadData"}],
            [obj("Menus", [stretch()], [main_screen(rows), store_screen(), costume_screen()]),
             battle_screen(),
             pause_menu()]),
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
    for key, platforms in MODE_ARENAS.items():
        dump(themed_arena(key, platforms), os.path.join(templates, "Arena_%s.json" % key))
    os.makedirs(os.path.join(DATA, "sprites"), exist_ok=True)
    dump(arena_themes.arena_sprites(), os.path.join(DATA, "sprites", "arenas.json"))
    for r in rows:
        dump(level(r), os.path.join(templates, "Level_%02d.json" % r["number"]))
    dump(scene(rows), os.path.join(DATA, "scenes", "game.json"))
    print("wrote %d levels, 5 arenas and the game scene" % len(rows))


if __name__ == "__main__":
    main()
