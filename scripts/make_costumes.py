#!/usr/bin/env python3
"""Writes the costumes from the looks and the price table below.

    python3 scripts/make_costumes.py

writes data/assets/Cotsume.json (the 53 costume assets), data/sprites/costumes.json (their
pictures: eleven body parts, the store icon and the preview head of each), data/text/
CotsumesDataNew.csv (the costume table the game reads at start) and data/scenes/
costume_gallery.json (every costume on a standing figure, for a look at them all). Change
the tables here and run it again rather than editing those files by hand.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
INK = "#15181f"

# ---- the looks -------------------------------------------------------------------------------
#
# One row per costume, in store order (the id is the position, from 1). Keys:
#   skin     face and hands            shirt    chest and sleeves    pants   hip and thighs
#   shins    lower legs (pants)        boots    feet                 gloves  hands (skin)
#   sleeve   upper arms (shirt)        fore     forearms (skin when short-sleeved)
#   chest    pattern on the chest: stripes, vest, belt, plate, buttons, cross, star, ribs,
#            tie, v, sash, zip, heart, bolt, lace, rocks
#   c2       second colour of the pattern
#   belt     a belt on the hip         head     round, square, skull, oval, rock
#   eyes     dot, visor, glow, angry, x, wide, slit, none
#   mouth    line, smile, teeth, grin, none, fangs
#   top      hair or headwear (see head_top)   tc, tc2   its colours
#   face     mask, beard and the like  (see face_extra)   fc   its colour
#   cape     cape colour               pads     shoulder pad colour
#   gift     only from gifts (lucky spin, daily gift, offers)
LOOKS = [
    dict(name="Stickman", skin="#f4f4f4", shirt="#f4f4f4", pants="#e2e2e2"),
    dict(name="Ninja", skin="#e8b98f", shirt="#23252e", pants="#23252e", boots="#15161c",
         gloves="#23252e", fore="#23252e", top="hood_ninja", tc="#23252e", face="ninja",
         fc="#23252e", chest="sash", c2="#c0392b", eyes="angry"),
    dict(name="Knight", skin="#e8b98f", shirt="#9aa3b1", pants="#7d8796", boots="#5b6372",
         gloves="#5b6372", fore="#9aa3b1", top="helmet_knight", tc="#b8c0cc", tc2="#d63a3a",
         chest="plate", c2="#c9d0da", pads="#c9d0da", eyes="none", mouth="none"),
    dict(name="Pirate", skin="#e8b98f", shirt="#f2ead8", pants="#3a4a7a", boots="#3b2616",
         top="tricorn", tc="#2b2b2b", tc2="#e8c15a", face="eyepatch", chest="vest",
         c2="#8c2f2f", belt="#3b2616", mouth="grin"),
    dict(name="Samurai", skin="#e8b98f", shirt="#8c1f28", pants="#2d2a3e", boots="#1c1b24",
         fore="#e8b98f", top="kabuto", tc="#2b2b2b", tc2="#e8c15a", chest="plate",
         c2="#b3323c", pads="#8c1f28", belt="#e8c15a", face="moustache", fc="#2b2b2b"),
    dict(name="Viking", skin="#f0c8a0", shirt="#6b4a2e", pants="#4a5a3a", boots="#3b2616",
         top="viking", tc="#8d96a3", tc2="#f2ead8", face="beard", fc="#d08a2e",
         chest="belt", c2="#3b2616", pads="#8d96a3", fore="#f0c8a0"),
    dict(name="Robot", skin="#9fb3c8", shirt="#7f93a8", pants="#5f7288", boots="#44556a",
         gloves="#44556a", fore="#9fb3c8", head="square", eyes="visor", mouth="teeth",
         top="antenna", tc="#44556a", tc2="#ff5050", chest="bolt", c2="#ffd34d",
         pads="#44556a"),
    dict(name="Zombie", skin="#8fbf7a", shirt="#6a7a9a", pants="#5a4a3a", boots="#3b2d22",
         fore="#8fbf7a", eyes="x", mouth="teeth", top="hair_messy", tc="#3a3a2a",
         chest="stripes", c2="#4a5a7a", face="scar", fc="#5a2020"),
    dict(name="Cowboy", skin="#e8b98f", shirt="#c46a3a", pants="#3a5a8a", boots="#6b3f1f",
         top="cowboy", tc="#8a5a2b", tc2="#5a3a1b", chest="vest", c2="#6b3f1f",
         belt="#3b2616", face="moustache", fc="#6b3f1f"),
    dict(name="Wizard", skin="#f0c8a0", shirt="#3a3aa0", pants="#3a3aa0", boots="#2a2a70",
         top="wizard", tc="#3a3aa0", tc2="#ffd34d", face="longbeard", fc="#f4f4f4",
         chest="star", c2="#ffd34d", cape="#5a2a8a"),
    dict(name="Boxer", skin="#c98a5e", shirt="#c98a5e", sleeve="#c98a5e", pants="#d63a3a",
         shins="#c98a5e", boots="#f4f4f4", gloves="#d63a3a", top="headband", tc="#d63a3a",
         belt="#f4f4f4", chest="ribs", c2="#b07048", mouth="grin"),
    dict(name="Soldier", skin="#e8b98f", shirt="#5a6b3a", pants="#5a6b3a", boots="#2b2b22",
         top="helmet_army", tc="#4a5a2e", chest="buttons", c2="#3a4a22", belt="#3b2d22",
         gloves="#3b2d22", eyes="angry"),
    dict(name="Monk", skin="#e8b98f", shirt="#e08a2e", pants="#e08a2e", boots="#8a5a2b",
         fore="#e8b98f", top="bald", tc="#e8b98f", chest="sash", c2="#b85a1e",
         mouth="smile"),
    dict(name="Clown", skin="#fafafa", shirt="#ffd34d", pants="#3a7fd0", boots="#d63a3a",
         sleeve="#d63a3a", gloves="#fafafa", top="hair_afro", tc="#ff6a2e", face="clown",
         fc="#e8202a", chest="buttons", c2="#d63a3a", mouth="smile"),
    dict(name="Astronaut", skin="#e8b98f", shirt="#eef0f4", pants="#eef0f4", boots="#8a94a2",
         gloves="#8a94a2", fore="#eef0f4", top="space", tc="#9ad6ff", chest="zip",
         c2="#3a7fd0", pads="#d63a3a", belt="#8a94a2"),
    dict(name="Diver", skin="#e8b98f", shirt="#2a2f3a", pants="#2a2f3a", boots="#ffd34d",
         gloves="#2a2f3a", fore="#2a2f3a", top="diver", tc="#5ac8fa", tc2="#ffd34d",
         chest="stripes", c2="#ffd34d"),
    dict(name="Firefighter", skin="#e8b98f", shirt="#c8a040", pants="#c8a040", boots="#2b2b2b",
         gloves="#2b2b2b", fore="#c8a040", top="fire_helmet", tc="#d63a3a", tc2="#ffd34d",
         chest="stripes", c2="#d8e8e8", belt="#2b2b2b"),
    dict(name="Chef", skin="#f0c8a0", shirt="#fafafa", pants="#2b2b2b", boots="#2b2b2b",
         top="chef", tc="#fafafa", chest="buttons", c2="#2b2b2b", face="moustache",
         fc="#3b2616", mouth="smile"),
    dict(name="Doctor", skin="#e8b98f", shirt="#fafafa", pants="#5ab0a0", boots="#f4f4f4",
         top="hair_short", tc="#3b2616", face="surgical", fc="#8fd3c8", chest="cross",
         c2="#d63a3a", gloves="#8fd3ff"),
    dict(name="Phoenix", skin="#ffd8a0", shirt="#ff6a2e", pants="#d63a3a", boots="#8a1f1f",
         top="flame", tc="#ff9a2e", tc2="#ffe04d", chest="v", c2="#ffd34d", cape="#ff9a2e",
         pads="#ffd34d", eyes="glow", gift=True),
    dict(name="Mummy", skin="#e8dcc0", shirt="#e8dcc0", pants="#e8dcc0", boots="#c8b890",
         gloves="#e8dcc0", fore="#e8dcc0", top="wraps", tc="#d8ccb0", face="wraps",
         fc="#c8b890", chest="stripes", c2="#c8b890", eyes="glow", mouth="none"),
    dict(name="Vampire", skin="#dcdce8", shirt="#2b2b2b", pants="#2b2b2b", boots="#15161c",
         top="hair_slick", tc="#15161c", chest="v", c2="#fafafa", cape="#8a1f2a",
         mouth="fangs", eyes="angry"),
    dict(name="Werewolf", skin="#8a6a4a", shirt="#6a8ab0", pants="#4a4a6a", boots="#8a6a4a",
         gloves="#5a4030", top="wolf", tc="#6a4a2e", tc2="#d0a080", face="snout",
         fc="#d0a080", chest="stripes", c2="#4a6a90", mouth="fangs", eyes="angry"),
    dict(name="Skeleton", skin="#f0f0e8", shirt="#2b2b2b", pants="#2b2b2b", boots="#f0f0e8",
         gloves="#f0f0e8", fore="#f0f0e8", sleeve="#2b2b2b", head="skull", eyes="none",
         mouth="teeth", chest="ribs", c2="#f0f0e8", shins="#2b2b2b"),
    dict(name="Gladiator", skin="#d8a070", shirt="#d8a070", pants="#a0282a", boots="#8a5a2b",
         sleeve="#d8a070", top="gladiator", tc="#c8a040", tc2="#d63a3a", chest="sash",
         c2="#8a5a2b", pads="#c8a040", belt="#c8a040", gloves="#8a5a2b"),
    dict(name="Spartan", skin="#d8a070", shirt="#b8862e", pants="#a0282a", boots="#8a5a2b",
         sleeve="#d8a070", top="spartan", tc="#c8a040", tc2="#d63a3a", chest="plate",
         c2="#d8a850", cape="#b02020", belt="#8a5a2b"),
    dict(name="Archer", skin="#e8b98f", shirt="#4a8a3a", pants="#6b4a2e", boots="#3b2616",
         top="feather_cap", tc="#3a7a2a", tc2="#d63a3a", chest="belt", c2="#6b4a2e",
         gloves="#6b4a2e", cape="#2e5a22"),
    dict(name="Hunter", skin="#e8b98f", shirt="#7a5a3a", pants="#4a4a3a", boots="#3b2616",
         top="cap", tc="#e07a2e", chest="vest", c2="#e07a2e", face="beard", fc="#5a3a1b",
         belt="#3b2616"),
    dict(name="Thief", skin="#e8b98f", shirt="#4a4a5a", pants="#3a3a4a", boots="#2b2b33",
         top="beanie", tc="#2b2b33", face="eyemask", fc="#15161c", chest="stripes",
         c2="#e8e8e8", gloves="#2b2b33"),
    dict(name="King", skin="#f0c8a0", shirt="#8a1f3a", pants="#f4f4f4", boots="#3b2616",
         top="crown", tc="#ffd34d", tc2="#d63a3a", face="beard", fc="#8a5a2b", chest="buttons",
         c2="#ffd34d", cape="#c0283a", belt="#ffd34d"),
    dict(name="Queen", skin="#f0c8a0", shirt="#8a3aa0", pants="#8a3aa0", boots="#5a2a70",
         top="tiara", tc="#ffd34d", tc2="#5ac8fa", chest="lace", c2="#ffd34d",
         cape="#5a2a8a", mouth="smile"),
    dict(name="Prince", skin="#f0c8a0", shirt="#3a6ad0", pants="#f4f4f4", boots="#3b2616",
         top="prince", tc="#e8c15a", tc2="#ffd34d", chest="sash", c2="#ffd34d",
         cape="#2a4aa0", pads="#ffd34d"),
    dict(name="Jester", skin="#fafafa", shirt="#d63a3a", sleeve="#ffd34d", pants="#3a7fd0",
         shins="#d63a3a", boots="#ffd34d", top="jester", tc="#d63a3a", tc2="#3a7fd0",
         chest="heart", c2="#ffd34d", mouth="grin"),
    dict(name="Alien", skin="#7ad07a", shirt="#8a94a2", pants="#5a6472", boots="#3a4452",
         gloves="#7ad07a", head="oval", eyes="wide", mouth="none", top="antennae",
         tc="#5ab05a", tc2="#d0ff70", chest="zip", c2="#5ac8fa"),
    dict(name="Cyborg", skin="#e8b98f", shirt="#3a4452", pants="#3a4452", boots="#2a2f3a",
         gloves="#8a94a2", fore="#8a94a2", top="cyborg", tc="#8a94a2", tc2="#ff3a3a",
         chest="bolt", c2="#5ac8fa", pads="#8a94a2", face="cyber", fc="#ff3a3a"),
    dict(name="Dragon Rider", skin="#e8b98f", shirt="#2e7a4a", pants="#3b2616", boots="#2e5a3a",
         top="dragon", tc="#3aa060", tc2="#ffd34d", chest="plate", c2="#4ac070",
         cape="#1e5a3a", pads="#3aa060", gift=True),
    dict(name="Ice Mage", skin="#e8f0ff", shirt="#8ad0ff", pants="#5aa0e0", boots="#3a70b0",
         top="ice", tc="#bfe8ff", tc2="#ffffff", chest="star", c2="#ffffff",
         cape="#3a70c0", eyes="glow", face="longbeard", fc="#f4f8ff"),
    dict(name="Fire Mage", skin="#f0c8a0", shirt="#c03a1e", pants="#6a1a10", boots="#3a1008",
         top="wizard", tc="#d6401e", tc2="#ffd34d", chest="v", c2="#ff9a2e",
         cape="#ff7a2e", eyes="glow"),
    dict(name="Shadow", skin="#3a3a4a", shirt="#15161c", pants="#15161c", boots="#0a0a10",
         gloves="#15161c", fore="#15161c", top="hood", tc="#1e1f28", eyes="glow",
         mouth="none", cape="#2a1a3a", chest="v", c2="#5a2a8a"),
    dict(name="Ghost", skin="#eef2ff", shirt="#eef2ff", pants="#dfe6ff", boots="#c8d0f0",
         gloves="#eef2ff", fore="#eef2ff", top="sheet", tc="#eef2ff", eyes="wide",
         mouth="none", chest="none", cape="#dfe6ff"),
    dict(name="Bandit", skin="#d8a070", shirt="#a05a2e", pants="#4a3a2a", boots="#3b2616",
         top="cowboy", tc="#3a2a1a", tc2="#8a5a2b", face="bandana", fc="#c0283a",
         chest="sash", c2="#3b2616", belt="#3b2616"),
    dict(name="Sheriff", skin="#e8b98f", shirt="#e0c890", pants="#3a4a6a", boots="#6b3f1f",
         top="cowboy", tc="#f2ead8", tc2="#6b3f1f", face="moustache", fc="#5a3a1b",
         chest="star", c2="#ffd34d", belt="#3b2616"),
    dict(name="Pharaoh", skin="#c98a5e", shirt="#f2ead8", pants="#f2ead8", boots="#e8c15a",
         sleeve="#c98a5e", top="pharaoh", tc="#3a6ad0", tc2="#ffd34d", chest="lace",
         c2="#ffd34d", pads="#3a6ad0", belt="#ffd34d", gift=True),
    dict(name="Captain", skin="#e8b98f", shirt="#1e2a5a", pants="#1e2a5a", boots="#15161c",
         top="captain", tc="#fafafa", tc2="#15161c", chest="buttons", c2="#ffd34d",
         pads="#ffd34d", face="beard", fc="#f4f4f4"),
    dict(name="Pilot", skin="#e8b98f", shirt="#7a5a3a", pants="#5a6a4a", boots="#3b2616",
         top="pilot", tc="#6b3f1f", tc2="#8ad0ff", chest="zip", c2="#f2ead8",
         face="scarf", fc="#fafafa"),
    dict(name="Neon", skin="#2a2f4a", shirt="#1a1d30", pants="#1a1d30", boots="#ff3ad0",
         gloves="#3afff0", fore="#1a1d30", top="racer", tc="#ff3ad0", tc2="#3afff0",
         chest="bolt", c2="#3afff0", pads="#ff3ad0", eyes="none", mouth="none", gift=True),
    dict(name="Demon", skin="#c0283a", shirt="#3a0a14", pants="#3a0a14", boots="#15161c",
         gloves="#c0283a", fore="#c0283a", top="horns", tc="#2b2b2b", tc2="#ffd34d",
         eyes="glow", mouth="fangs", cape="#15161c", chest="ribs", c2="#8a1f2a", gift=True),
    dict(name="Angel", skin="#fff0e0", shirt="#fafafa", pants="#fafafa", boots="#ffd34d",
         top="halo", tc="#ffd34d", tc2="#ffe890", chest="lace", c2="#ffd34d",
         cape="#e8f0ff", eyes="dot", mouth="smile", gift=True),
    dict(name="Rocker", skin="#e8b98f", shirt="#2b2b2b", pants="#3a4a7a", boots="#15161c",
         top="mohawk", tc="#d63a8a", chest="star", c2="#d63a3a", fore="#e8b98f",
         pads="#8a94a2", face="shades", fc="#15161c", mouth="grin"),
    dict(name="Dancer", skin="#c98a5e", shirt="#ff6aa0", pants="#8a3aa0", boots="#fafafa",
         top="hair_pony", tc="#2b1a10", chest="heart", c2="#ffd34d", gloves="#fafafa",
         mouth="smile"),
    dict(name="Golem", skin="#8a8478", shirt="#7a7468", pants="#6a6458", boots="#5a5448",
         gloves="#8a8478", fore="#8a8478", sleeve="#8a8478", head="rock", eyes="glow",
         mouth="none", top="moss", tc="#5a8a3a", chest="rocks", c2="#5a5448"),
    dict(name="Titan", skin="#d8a070", shirt="#3a3a44", pants="#3a3a44", boots="#ffd34d",
         gloves="#ffd34d", fore="#3a3a44", top="titan", tc="#ffd34d", tc2="#d63a3a",
         chest="plate", c2="#ffd34d", cape="#8a1f2a", pads="#ffd34d", eyes="glow"),
    dict(name="Brawler", skin="#e8b98f", shirt="#e8b98f", sleeve="#e8b98f", pants="#2b2b33",
         boots="#d63a3a", gloves="#fafafa", top="hair_spiky", tc="#ffd34d", chest="ribs",
         c2="#c8946a", belt="#d63a3a", face="scar", fc="#a05050", mouth="grin",
         eyes="angry"),
]

# ---- the price table -------------------------------------------------------------------------
#
# Health starts at 100 (the plain figure) and climbs steadily along the store; each costume
# can be upgraded to half as much again. Prices rise by about 6.5 % a costume: the first few
# cost a couple of levels' coins, the last ones a long campaign. Gift costumes are a notch
# stronger than their neighbours and cannot be bought (levelUnlock above 50).

def round_to(v, step):
    return int(round(v / step)) * step


def price(i):
    """Coins for costume i (from 2): about 6.5 % more each, in fifties, always rising."""
    cost = 0
    for k in range(2, i + 1):
        cost = max(cost + 50, round_to(300 * 1.065 ** (k - 2), 50))
    return cost


def numbers(i, look):
    if i == 1:
        return dict(HP=100, maxHP=150, cost=0, levelUnlock=0, rate=0.0)
    hp = round_to(100 + 6.2 * (i - 1) + (30 if look.get("gift") else 0), 5)
    return dict(HP=hp, maxHP=round_to(hp * 1.5, 5), cost=price(i),
                levelUnlock=60 if look.get("gift") else 0,
                rate=2.0 if look.get("gift") else 5.0)


# ---- sprite helpers --------------------------------------------------------------------------

def L(shape, color, size=None, offset=(0, 0), outline=0.0, **extra):
    layer = {"shape": shape, "color": color}
    if size is not None:
        layer["size"] = [round(size[0], 4), round(size[1], 4)]
    if offset != (0, 0):
        layer["offset"] = [round(offset[0], 4), round(offset[1], 4)]
    if outline:
        layer["outline"] = outline
        layer["outlineColor"] = INK
    layer.update(extra)
    return layer


def poly(color, points, dx=0.0, dy=0.0, outline=0.0):
    layer = {"shape": "polygon", "color": color,
             "points": [[round(x + dx, 4), round(y + dy, 4)] for x, y in points]}
    if outline:
        layer["outline"] = outline
        layer["outlineColor"] = INK
    return layer


def shade(hex_color, k):
    """The colour darker (k < 1) or lighter (k > 1)."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if k < 1:
        rgb = [int(c * k) for c in rgb]
    else:
        rgb = [int(c + (255 - c) * (k - 1)) for c in rgb]
    return "#%02x%02x%02x" % tuple(max(0, min(255, c)) for c in rgb)


# ---- heads -----------------------------------------------------------------------------------
#
# A head sprite is 0.64 x 0.76 units with the head (radius 0.17, like the fighter's collider)
# at the pivot, 0.30 units above the bottom: room for hats above and beards below. The face
# looks to +x.

HEAD_SIZE = (0.64, 0.76)
HEAD_PIVOT = (0.5, 0.4)
R = 0.17


def head_layers(look, cx, cy):
    """Every layer of the head, with the head's centre at (cx, cy)."""
    c = look
    skin = c["skin"]
    top, tc, tc2 = c.get("top"), c.get("tc", "#3b2616"), c.get("tc2", "#ffd34d")
    out = []
    P = lambda x, y: (cx + x, cy + y)  # noqa: E731

    def circle(color, d, x=0.0, y=0.0, outline=0.0):
        return L("circle", color, (d, d), P(x, y), outline)

    def box(color, w, h, x=0.0, y=0.0, radius=0.0, outline=0.0):
        extra = {"radius": radius} if radius else {}
        return L("box", color, (w, h), P(x, y), outline, **extra)

    def pg(color, pts, outline=0.0):
        return poly(color, pts, cx, cy, outline)

    # Behind the head: long hair, hoods, capes of cloth, haloes.
    if top in ("hood", "hood_ninja", "sheet"):
        out.append(circle(tc, 0.44, -0.02, 0.01, 0.03))
    if top == "hair_long" or top == "hair_pony":
        out.append(pg(tc, [(-0.19, 0.06), (-0.1, 0.19), (0.05, 0.2), (-0.05, 0.05),
                           (-0.17, -0.2), (-0.24, -0.2)], 0.025))
        if top == "hair_pony":
            out.append(L("capsule", tc, (0.09, 0.22), P(-0.22, -0.02), 0.025))
    if top == "hair_afro":
        for x, y in [(-0.13, 0.1), (0.0, 0.16), (0.13, 0.1), (-0.17, -0.02), (0.15, -0.01)]:
            out.append(circle(tc, 0.2, x, y, 0.025))

    # The head itself.
    shape = c.get("head", "round")
    if shape == "square":
        out.append(box(skin, 0.34, 0.32, 0, 0, 0.05, 0.035))
    elif shape == "oval":
        out.append(L("circle", skin, (0.32, 0.4), P(0, 0.03), 0.035))
    elif shape == "rock":
        out.append(pg(skin, [(-0.16, -0.12), (-0.18, 0.05), (-0.1, 0.17), (0.06, 0.18),
                             (0.17, 0.08), (0.18, -0.07), (0.1, -0.17), (-0.06, -0.18)], 0.035))
        out.append(pg(shade(skin, 0.8), [(-0.1, 0.1), (-0.02, 0.13), (-0.06, 0.04)]))
    else:
        out.append(circle(skin, 0.34, 0, 0, 0.035))
    if shape == "skull":
        out.append(circle(INK, 0.085, 0.065, 0.03))
        out.append(circle(INK, 0.07, -0.02, 0.03))
        out.append(pg(INK, [(0.12, -0.02), (0.15, -0.04), (0.11, -0.05)]))

    # Eyes and mouth.
    eyes = c.get("eyes", "dot")
    if top in ("helmet_knight", "space", "diver", "racer", "sheet"):
        eyes = {"space": eyes, "diver": eyes, "sheet": "wide"}.get(top, "none")
    if eyes == "dot":
        out.append(circle(INK, 0.06, 0.075, 0.035))
    elif eyes == "angry":
        out.append(circle(INK, 0.06, 0.075, 0.03))
        out.append(pg(INK, [(0.03, 0.085), (0.13, 0.06), (0.13, 0.08), (0.035, 0.105)]))
    elif eyes == "wide":
        out.append(L("circle", INK, (0.085, 0.11), P(0.08, 0.04)))
        out.append(circle("#ffffff", 0.03, 0.09, 0.06))
    elif eyes == "glow":
        out.append(circle("#fff27a", 0.07, 0.075, 0.035, 0.015))
    elif eyes == "visor":
        out.append(box("#22e0ff", 0.2, 0.07, 0.07, 0.035, 0.03, 0.02))
    elif eyes == "x":
        out.append(pg(INK, [(0.04, 0.07), (0.055, 0.08), (0.115, 0.0), (0.1, -0.01)]))
        out.append(pg(INK, [(0.04, 0.0), (0.055, -0.01), (0.115, 0.07), (0.1, 0.08)]))
    mouth = c.get("mouth", "line")
    if shape == "skull":
        mouth = "teeth"
    if mouth == "line":
        out.append(box(INK, 0.08, 0.022, 0.07, -0.06, 0.011))
    elif mouth == "smile":
        out.append(pg(INK, [(0.03, -0.045), (0.13, -0.045), (0.1, -0.085), (0.055, -0.085)]))
    elif mouth == "grin":
        out.append(pg(INK, [(0.03, -0.04), (0.14, -0.03), (0.11, -0.09), (0.05, -0.08)]))
        out.append(box("#ffffff", 0.07, 0.018, 0.085, -0.05))
    elif mouth == "teeth":
        out.append(box(INK, 0.11, 0.05, 0.07, -0.07, 0.01))
        for k in range(3):
            out.append(box("#ffffff", 0.018, 0.03, 0.035 + 0.033 * k, -0.07))
    elif mouth == "fangs":
        out.append(box(INK, 0.09, 0.022, 0.075, -0.055, 0.011))
        out.append(pg("#ffffff", [(0.05, -0.06), (0.07, -0.06), (0.06, -0.095)]))
        out.append(pg("#ffffff", [(0.095, -0.06), (0.115, -0.06), (0.105, -0.095)]))

    out += face_extra(c.get("face"), c.get("fc", INK), circle, box, pg)
    out += head_top(top, tc, tc2, skin, circle, box, pg)
    return out


def face_extra(face, fc, circle, box, pg):
    out = []
    if face == "ninja":
        out.append(pg(fc, [(-0.17, -0.005), (0.168, -0.005), (0.14, -0.1), (0.06, -0.16),
                           (-0.06, -0.16), (-0.15, -0.09)], 0.025))
    elif face == "eyemask":
        out.append(box(fc, 0.33, 0.075, 0.0, 0.035, 0.03))
        out.append(circle("#ffffff", 0.045, 0.08, 0.035))
        out.append(circle(INK, 0.025, 0.085, 0.035))
    elif face == "eyepatch":
        out.append(pg(INK, [(-0.16, 0.09), (0.16, 0.02), (0.16, 0.0), (-0.16, 0.07)]))
        out.append(circle(INK, 0.08, 0.08, 0.035))
    elif face == "beard":
        out.append(pg(fc, [(-0.02, -0.02), (0.16, -0.04), (0.14, -0.13), (0.05, -0.2),
                           (-0.05, -0.16), (-0.1, -0.08)], 0.025))
        out.append(box(INK, 0.07, 0.02, 0.09, -0.06, 0.01))
    elif face == "longbeard":
        out.append(pg(fc, [(-0.03, -0.02), (0.16, -0.04), (0.14, -0.16), (0.08, -0.3),
                           (0.0, -0.2), (-0.08, -0.1)], 0.025))
    elif face == "moustache":
        out.append(pg(fc, [(0.03, -0.035), (0.16, -0.03), (0.17, -0.07), (0.1, -0.055),
                           (0.04, -0.07)], 0.015))
    elif face == "clown":
        out.append(circle(fc, 0.08, 0.165, 0.0, 0.02))
        out.append(circle("#3a7fd0", 0.09, 0.075, 0.045))
        out.append(circle(INK, 0.045, 0.075, 0.04))
    elif face == "surgical":
        out.append(pg(fc, [(0.0, -0.01), (0.168, -0.01), (0.15, -0.11), (0.02, -0.13)], 0.02))
        out.append(pg(fc, [(-0.13, 0.02), (0.0, -0.0), (0.0, -0.02), (-0.13, 0.0)]))
    elif face == "wraps":
        for y in (0.1, -0.02, -0.1):
            out.append(pg(fc, [(-0.17, y), (0.16, y + 0.03), (0.16, y + 0.055),
                               (-0.17, y + 0.025)]))
    elif face == "scar":
        out.append(pg(fc, [(0.0, 0.12), (0.02, 0.125), (0.1, -0.0), (0.08, -0.005)]))
    elif face == "snout":
        out.append(pg(fc, [(0.06, 0.0), (0.23, -0.02), (0.23, -0.08), (0.06, -0.1)], 0.025))
        out.append(circle(INK, 0.05, 0.22, -0.03))
    elif face == "bandana":
        out.append(pg(fc, [(-0.17, 0.0), (0.168, -0.0), (0.12, -0.16), (-0.14, -0.08)], 0.025))
        out.append(circle("#ffffff", 0.025, 0.06, -0.07))
    elif face == "shades":
        out.append(box(fc, 0.14, 0.07, 0.09, 0.035, 0.02))
        out.append(box(fc, 0.25, 0.02, -0.02, 0.05))
    elif face == "scarf":
        out.append(pg(fc, [(-0.16, -0.09), (0.15, -0.1), (0.13, -0.17), (-0.14, -0.17)], 0.025))
        out.append(pg(fc, [(-0.14, -0.13), (-0.28, -0.18), (-0.27, -0.24), (-0.12, -0.17)],
                      0.025))
    elif face == "cyber":
        out.append(pg("#8a94a2", [(-0.02, 0.17), (0.12, 0.13), (0.17, 0.0), (0.02, 0.0)], 0.02))
        out.append(circle(fc, 0.06, 0.085, 0.04, 0.012))
    return out


def head_top(top, tc, tc2, skin, circle, box, pg):
    out = []
    dark = shade(tc, 0.7)
    if top == "hood_ninja" or top == "hood":
        out.append(pg(tc, [(-0.2, 0.0), (-0.16, 0.16), (-0.02, 0.23), (0.14, 0.17),
                           (0.17, 0.06), (0.06, 0.11), (-0.06, 0.1)], 0.025))
        if top == "hood_ninja":
            out.append(pg(tc, [(-0.2, 0.05), (-0.34, 0.01), (-0.33, -0.04), (-0.19, 0.0)],
                          0.02))
    elif top == "sheet":
        out.append(pg(tc, [(-0.2, 0.0), (-0.14, 0.17), (0.0, 0.22), (0.15, 0.16),
                           (0.19, 0.0), (0.18, -0.16), (-0.2, -0.16)], 0.03))
        out.append(circle(INK, 0.075, 0.09, 0.04))
        out.append(circle(INK, 0.075, -0.01, 0.04))
    elif top == "helmet_knight":
        out.append(box(tc, 0.38, 0.36, 0.0, 0.02, 0.16, 0.035))
        out.append(box(INK, 0.2, 0.035, 0.08, 0.04, 0.015))
        for k in range(3):
            out.append(circle(INK, 0.02, 0.1, -0.04 - 0.04 * k))
        out.append(pg(tc2, [(-0.04, 0.18), (0.02, 0.2), (-0.14, 0.36), (-0.2, 0.3)], 0.02))
    elif top == "viking":
        out.append(pg(tc2, [(-0.15, 0.1), (-0.3, 0.22), (-0.26, 0.34), (-0.2, 0.22),
                            (-0.1, 0.15)], 0.02))
        out.append(pg(tc2, [(0.13, 0.1), (0.28, 0.22), (0.24, 0.34), (0.18, 0.22),
                            (0.08, 0.15)], 0.02))
        out.append(pg(tc, [(-0.19, 0.03), (-0.16, 0.13), (-0.06, 0.2), (0.06, 0.2),
                           (0.16, 0.13), (0.19, 0.03)], 0.03))
        out.append(box(dark, 0.035, 0.15, 0.13, 0.0))
    elif top == "kabuto":
        out.append(pg(tc, [(-0.21, 0.02), (-0.15, 0.15), (0.0, 0.2), (0.15, 0.15),
                           (0.21, 0.02), (0.16, 0.06), (-0.16, 0.06)], 0.03))
        out.append(pg(tc2, [(-0.02, 0.17), (-0.14, 0.32), (-0.1, 0.33), (0.0, 0.22),
                            (0.1, 0.33), (0.14, 0.32), (0.02, 0.17)], 0.015))
        out.append(pg(tc, [(-0.22, 0.05), (-0.28, -0.08), (-0.2, -0.1), (-0.15, 0.0)], 0.025))
    elif top == "antenna":
        out.append(box(tc, 0.025, 0.12, 0.0, 0.21))
        out.append(circle(tc2, 0.07, 0.0, 0.28, 0.015))
        out.append(box(tc, 0.05, 0.1, -0.19, 0.0, 0.02, 0.02))
    elif top == "hair_messy":
        out.append(pg(tc, [(-0.18, 0.02), (-0.2, 0.12), (-0.12, 0.1), (-0.1, 0.2),
                           (-0.02, 0.14), (0.04, 0.22), (0.08, 0.13), (0.15, 0.16),
                           (0.14, 0.06), (0.0, 0.1)], 0.02))
    elif top == "cowboy":
        out.append(box(tc, 0.5, 0.05, 0.0, 0.12, 0.025, 0.025))
        out.append(box(tc, 0.26, 0.16, 0.0, 0.2, 0.05, 0.025))
        out.append(box(tc2, 0.26, 0.035, 0.0, 0.155))
    elif top == "wizard":
        out.append(box(tc, 0.46, 0.05, 0.0, 0.13, 0.025, 0.025))
        out.append(pg(tc, [(-0.15, 0.15), (0.15, 0.15), (0.04, 0.32), (-0.12, 0.44),
                           (-0.06, 0.3)], 0.025))
        out.append(pg(tc2, star_points(-0.01, 0.22, 0.045)))
    elif top == "headband":
        out.append(box(tc, 0.35, 0.055, 0.0, 0.09, 0.02, 0.02))
        out.append(pg(tc, [(-0.16, 0.1), (-0.3, 0.05), (-0.29, 0.0), (-0.15, 0.07)], 0.02))
    elif top == "helmet_army":
        out.append(pg(tc, [(-0.22, 0.03), (-0.17, 0.15), (-0.04, 0.22), (0.1, 0.2),
                           (0.2, 0.1), (0.23, 0.03)], 0.03))
        out.append(box(shade(tc, 0.8), 0.3, 0.035, 0.0, 0.09))
    elif top == "bald":
        out.append(circle(shade(skin, 1.25), 0.07, -0.05, 0.1))
    elif top == "space":
        out.append(circle("#bfe6ff55", 0.5, 0.0, 0.01, 0.035))
        out.append(box("#ffffffa0", 0.05, 0.1, 0.13, 0.1, 0.025))
        out.append(box("#eef0f4", 0.34, 0.07, 0.0, -0.23, 0.03, 0.025))
    elif top == "diver":
        out.append(circle("#c8a040", 0.48, 0.0, 0.01, 0.035))
        out.append(circle(tc, 0.3, 0.03, 0.01, 0.025))
        out.append(circle(shade(tc, 1.4), 0.08, 0.08, 0.06))
        out.append(circle(tc2, 0.07, -0.21, 0.0, 0.02))
        out.append(circle(tc2, 0.07, 0.0, 0.23, 0.02))
    elif top == "fire_helmet":
        out.append(pg(tc, [(-0.3, 0.02), (-0.2, 0.13), (-0.05, 0.22), (0.1, 0.2), (0.2, 0.1),
                           (0.2, 0.04), (-0.1, 0.06), (-0.32, -0.02)], 0.03))
        out.append(pg(tc2, [(0.06, 0.1), (0.12, 0.16), (0.17, 0.1), (0.12, 0.06)], 0.015))
    elif top == "chef":
        out.append(box(tc, 0.28, 0.1, 0.0, 0.16, 0.02, 0.025))
        for x, y in [(-0.1, 0.26), (0.0, 0.3), (0.1, 0.26)]:
            out.append(circle(tc, 0.17, x, y, 0.025))
        out.append(box(tc, 0.26, 0.07, 0.0, 0.18))
    elif top == "hair_short":
        out.append(pg(tc, [(-0.175, 0.0), (-0.15, 0.13), (-0.03, 0.19), (0.1, 0.17),
                           (0.17, 0.08), (0.02, 0.1), (-0.1, 0.05)], 0.02))
    elif top == "flame":
        out.append(pg(tc, [(-0.18, 0.05), (-0.24, 0.3), (-0.12, 0.2), (-0.06, 0.4),
                           (0.02, 0.22), (0.12, 0.34), (0.14, 0.15), (0.17, 0.05)], 0.025))
        out.append(pg(tc2, [(-0.1, 0.1), (-0.1, 0.22), (-0.04, 0.16), (0.02, 0.26),
                            (0.06, 0.14), (0.1, 0.1)]))
    elif top == "wraps":
        for y in (0.14, 0.05):
            out.append(pg(tc, [(-0.17, y), (0.16, y + 0.03), (0.15, y + 0.06),
                               (-0.16, y + 0.04)]))
    elif top == "hair_slick":
        out.append(pg(tc, [(-0.18, -0.04), (-0.17, 0.12), (-0.04, 0.2), (0.1, 0.18),
                           (0.17, 0.08), (0.04, 0.12), (0.0, 0.04), (-0.06, 0.12),
                           (-0.12, 0.02)], 0.02))
    elif top == "wolf":
        out.append(pg(tc, [(-0.16, 0.08), (-0.2, 0.3), (-0.04, 0.16)], 0.025))
        out.append(pg(tc, [(0.0, 0.16), (0.08, 0.32), (0.14, 0.1)], 0.025))
        out.append(pg(tc2, [(-0.15, 0.12), (-0.17, 0.24), (-0.07, 0.15)]))
        out.append(pg(tc, [(-0.18, -0.02), (-0.17, 0.1), (-0.05, 0.15), (-0.1, 0.05)]))
    elif top == "gladiator":
        out.append(pg(tc, [(-0.2, -0.08), (-0.2, 0.1), (-0.1, 0.19), (0.08, 0.19),
                           (0.18, 0.1), (0.19, 0.06), (0.0, 0.07), (-0.06, -0.08)], 0.03))
        out.append(box(INK, 0.02, 0.07, -0.09, 0.0))
        out.append(pg(tc2, [(-0.16, 0.16), (-0.1, 0.32), (0.08, 0.3), (0.1, 0.17)], 0.02))
    elif top == "spartan":
        out.append(pg(tc, [(-0.2, -0.1), (-0.2, 0.1), (-0.1, 0.19), (0.08, 0.19),
                           (0.19, 0.08), (0.19, -0.12), (0.13, -0.12), (0.12, 0.0),
                           (0.04, 0.0), (0.04, 0.07), (-0.02, 0.07), (-0.02, -0.1)], 0.03))
        out.append(pg(tc2, [(-0.28, 0.06), (-0.2, 0.3), (0.0, 0.36), (0.16, 0.28),
                            (0.04, 0.2), (-0.12, 0.16)], 0.025))
    elif top == "feather_cap":
        out.append(pg(tc, [(-0.2, 0.05), (-0.1, 0.2), (0.05, 0.22), (0.24, 0.08),
                           (0.1, 0.1)], 0.025))
        out.append(pg(tc2, [(-0.1, 0.15), (-0.3, 0.3), (-0.26, 0.32), (-0.06, 0.19)], 0.015))
    elif top == "cap":
        out.append(pg(tc, [(-0.18, 0.04), (-0.14, 0.15), (0.0, 0.2), (0.12, 0.16),
                           (0.17, 0.06)], 0.025))
        out.append(box(tc, 0.18, 0.04, 0.2, 0.06, 0.02, 0.02))
    elif top == "beanie":
        out.append(pg(tc, [(-0.18, 0.04), (-0.15, 0.16), (0.0, 0.22), (0.14, 0.16),
                           (0.18, 0.04)], 0.025))
        out.append(box(shade(tc, 1.3), 0.37, 0.06, 0.0, 0.05, 0.02, 0.02))
        out.append(circle(shade(tc, 1.3), 0.08, -0.02, 0.24, 0.02))
    elif top == "crown":
        out.append(pg(tc, [(-0.14, 0.12), (-0.16, 0.3), (-0.08, 0.2), (0.0, 0.32),
                           (0.08, 0.2), (0.16, 0.3), (0.14, 0.12)], 0.025))
        out.append(circle(tc2, 0.05, 0.0, 0.17))
        out.append(circle("#3a7fd0", 0.035, -0.08, 0.16))
        out.append(circle("#3a7fd0", 0.035, 0.08, 0.16))
    elif top == "tiara":
        out.append(pg("#5a3018", [(-0.19, -0.12), (-0.2, 0.08), (-0.1, 0.19), (0.06, 0.2),
                                  (0.16, 0.1), (0.04, 0.12), (-0.08, 0.04), (-0.12, -0.16)],
                      0.02))
        out.append(pg(tc, [(-0.1, 0.16), (-0.04, 0.24), (0.0, 0.3), (0.04, 0.24), (0.1, 0.16)],
                      0.02))
        out.append(circle(tc2, 0.045, 0.0, 0.22))
    elif top == "prince":
        out.append(pg(tc, [(-0.18, 0.0), (-0.15, 0.13), (-0.03, 0.19), (0.1, 0.17),
                           (0.17, 0.08), (0.02, 0.1), (-0.1, 0.05)], 0.02))
        out.append(pg(tc2, [(-0.1, 0.15), (-0.1, 0.25), (-0.05, 0.2), (0.0, 0.26),
                            (0.05, 0.2), (0.1, 0.25), (0.1, 0.15)], 0.02))
    elif top == "jester":
        out.append(pg(tc, [(-0.18, 0.05), (-0.3, 0.3), (-0.06, 0.18), (0.0, 0.1)], 0.025))
        out.append(pg(tc2, [(-0.02, 0.1), (0.06, 0.18), (0.3, 0.28), (0.18, 0.05)], 0.025))
        out.append(circle("#ffd34d", 0.07, -0.3, 0.3, 0.015))
        out.append(circle("#ffd34d", 0.07, 0.3, 0.28, 0.015))
        out.append(box(tc2, 0.36, 0.05, 0.0, 0.08, 0.02, 0.02))
    elif top == "antennae":
        out.append(pg(tc, [(-0.06, 0.2), (-0.14, 0.34), (-0.12, 0.35), (-0.04, 0.21)]))
        out.append(pg(tc, [(0.06, 0.2), (0.16, 0.32), (0.14, 0.34), (0.04, 0.21)]))
        out.append(circle(tc2, 0.06, -0.13, 0.35, 0.015))
        out.append(circle(tc2, 0.06, 0.15, 0.33, 0.015))
    elif top == "cyborg":
        out.append(pg(tc, [(-0.18, 0.0), (-0.15, 0.13), (-0.03, 0.19), (0.0, 0.0)], 0.02))
        out.append(box(tc2, 0.05, 0.02, -0.1, 0.07))
    elif top == "dragon":
        out.append(pg(tc, [(-0.2, 0.0), (-0.16, 0.15), (0.0, 0.21), (0.15, 0.16), (0.2, 0.04),
                           (0.1, 0.08), (-0.08, 0.06)], 0.03))
        out.append(pg(tc2, [(-0.1, 0.17), (-0.24, 0.34), (-0.02, 0.2)], 0.02))
        out.append(pg(tc2, [(0.02, 0.2), (0.1, 0.36), (0.12, 0.18)], 0.02))
        out.append(pg(shade(tc, 0.7), [(-0.2, 0.03), (-0.3, 0.1), (-0.32, 0.0), (-0.2, -0.04)],
                      0.02))
    elif top == "ice":
        for x, h in [(-0.12, 0.2), (-0.04, 0.3), (0.05, 0.24), (0.13, 0.16)]:
            out.append(pg(tc, [(x - 0.05, 0.14), (x, 0.14 + h), (x + 0.05, 0.14)], 0.02))
        out.append(box(tc2, 0.34, 0.05, 0.0, 0.13, 0.02, 0.02))
    elif top == "pharaoh":
        out.append(pg(tc2, [(-0.18, 0.02), (-0.22, -0.22), (-0.12, -0.22), (-0.06, 0.0)],
                      0.02))
        out.append(pg(tc, [(-0.19, 0.0), (-0.16, 0.15), (0.0, 0.21), (0.15, 0.15),
                           (0.18, 0.04), (0.0, 0.08)], 0.025))
        for k in range(3):
            out.append(pg(tc2, [(-0.19 + 0.02 * k, -0.06 * k - 0.02),
                                (-0.08, -0.06 * k + 0.0), (-0.08, -0.06 * k - 0.02),
                                (-0.2, -0.06 * k - 0.045)]))
        out.append(box(tc2, 0.34, 0.04, 0.0, 0.09))
        out.append(pg(tc2, [(0.1, 0.2), (0.14, 0.3), (0.18, 0.18)], 0.015))
    elif top == "captain":
        out.append(box(tc, 0.4, 0.1, 0.0, 0.2, 0.04, 0.025))
        out.append(box(tc2, 0.3, 0.06, 0.0, 0.13, 0.02, 0.02))
        out.append(pg(tc2, [(0.05, 0.12), (0.25, 0.1), (0.24, 0.07), (0.05, 0.09)], 0.015))
        out.append(circle("#ffd34d", 0.05, 0.02, 0.2, 0.012))
    elif top == "pilot":
        out.append(pg(tc, [(-0.19, -0.06), (-0.18, 0.1), (-0.05, 0.2), (0.1, 0.19),
                           (0.18, 0.08), (0.0, 0.1), (-0.08, -0.1)], 0.025))
        out.append(box(INK, 0.3, 0.025, 0.0, 0.11))
        out.append(circle(tc2, 0.08, 0.06, 0.14, 0.02))
        out.append(circle(tc2, 0.08, -0.04, 0.14, 0.02))
    elif top == "racer":
        out.append(circle(tc, 0.42, 0.0, 0.01, 0.035))
        out.append(box(INK, 0.22, 0.12, 0.1, 0.02, 0.05))
        out.append(box(tc2, 0.16, 0.05, 0.11, 0.04, 0.02))
        out.append(pg(tc2, [(-0.2, -0.04), (0.0, 0.2), (0.04, 0.18), (-0.17, -0.08)]))
    elif top == "horns":
        out.append(pg(tc, [(-0.1, 0.13), (-0.2, 0.3), (-0.04, 0.16)], 0.02))
        out.append(pg(tc, [(0.04, 0.15), (0.12, 0.32), (0.13, 0.1)], 0.02))
        out.append(pg(INK, [(-0.18, 0.02), (-0.16, 0.12), (-0.06, 0.17), (0.08, 0.16),
                            (-0.02, 0.1), (-0.1, 0.1)]))
    elif top == "halo":
        out.append(box(tc, 0.3, 0.06, 0.0, 0.3, 0.03, 0.015))
        out.append(box(tc2, 0.18, 0.02, 0.0, 0.3, 0.01))
        out.append(pg("#f0d080", [(-0.175, 0.0), (-0.15, 0.13), (-0.03, 0.19), (0.1, 0.17),
                                  (0.17, 0.08), (0.02, 0.1), (-0.1, 0.05)], 0.02))
    elif top == "mohawk":
        out.append(pg(tc, [(-0.12, 0.12), (-0.16, 0.28), (-0.08, 0.22), (-0.04, 0.34),
                           (0.02, 0.24), (0.08, 0.3), (0.1, 0.14)], 0.02))
    elif top == "hair_pony":
        out.append(pg(tc, [(-0.175, 0.0), (-0.15, 0.13), (-0.03, 0.19), (0.1, 0.17),
                           (0.17, 0.08), (0.02, 0.1), (-0.1, 0.05)], 0.02))
        out.append(circle("#ff6aa0", 0.06, -0.17, 0.1, 0.015))
    elif top == "moss":
        out.append(pg(tc, [(-0.14, 0.12), (-0.06, 0.17), (0.06, 0.18), (0.12, 0.12),
                           (0.0, 0.1)], 0.02))
        out.append(circle("#ff8ad0", 0.05, -0.06, 0.17, 0.012))
    elif top == "titan":
        out.append(pg(tc, [(-0.2, -0.06), (-0.19, 0.1), (-0.08, 0.2), (0.08, 0.2),
                           (0.19, 0.1), (0.2, 0.04), (0.02, 0.07), (0.0, 0.0), (-0.06, -0.1)],
                      0.03))
        out.append(pg(tc, [(-0.12, 0.16), (-0.3, 0.28), (-0.28, 0.36), (-0.08, 0.2)], 0.02))
        out.append(pg(tc, [(0.06, 0.19), (0.22, 0.34), (0.26, 0.3), (0.14, 0.14)], 0.02))
        out.append(circle(tc2, 0.06, 0.02, 0.15, 0.015))
    elif top == "hair_spiky":
        out.append(pg(tc, [(-0.18, 0.0), (-0.28, 0.12), (-0.16, 0.14), (-0.2, 0.28),
                           (-0.06, 0.2), (0.0, 0.32), (0.06, 0.2), (0.16, 0.26), (0.14, 0.14),
                           (0.22, 0.1), (0.16, 0.05), (0.02, 0.1)], 0.02))
    return out


def star_points(x, y, r):
    import math
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return pts


# ---- the body --------------------------------------------------------------------------------
#
# Each part keeps the fighter's own shape (the colliders were made for it) on a slightly larger
# canvas for pads, cuffs and boots; the pictures of the back arm and leg are a shade darker so
# the four limbs read apart.

HEAD_CANVAS = (0.68, 0.9)
# The chest's picture reaches below the body for capes: the body's centre is at the pivot,
# 0.6 of the way up, so the layers (drawn about the canvas centre) move up by 0.1 unit.
CHEST_CANVAS = (0.56, 1.0)
CHEST_PIVOT = (0.5, 0.6)
CHEST_SHIFT = 0.1


def shifted(layers, dy):
    out = []
    for layer in layers:
        layer = dict(layer)
        if "points" in layer:
            layer["points"] = [[p[0], round(p[1] + dy, 4)] for p in layer["points"]]
        else:
            ox, oy = layer.get("offset", [0, 0])
            layer["offset"] = [ox, round(oy + dy, 4)]
        out.append(layer)
    return out
CLEAR = "#00000000"


def star_layer(color, x, y, r):
    return poly(color, star_points(x, y, r))


def chest_layers(c):
    shirt, c2 = c["shirt"], c.get("c2", "#ffffff")
    out = []
    if c.get("cape"):
        cape = c["cape"]
        # Hangs behind the back to the knees, wider than the body on both sides (an enemy's
        # chest is not mirrored, so a cape must read the same either way).
        out.append(poly(cape, [(-0.14, 0.25), (0.14, 0.25), (0.26, -0.68), (-0.26, -0.68)],
                        outline=0.025))
        out.append(poly(shade(cape, 0.75), [(-0.1, 0.18), (-0.07, 0.18), (-0.14, -0.66),
                                            (-0.19, -0.66)]))
        out.append(poly(shade(cape, 0.75), [(0.1, 0.18), (0.07, 0.18), (0.14, -0.66),
                                            (0.19, -0.66)]))
    out.append(L("capsule", shirt, (0.24, 0.56)))
    pat = c.get("chest")
    if pat == "stripes":
        for y in (0.13, 0.04, -0.05, -0.14):
            out.append(L("box", c2, (0.235, 0.045), (0, y)))
    elif pat == "vest":
        out.append(poly(c2, [(-0.118, 0.17), (-0.02, 0.17), (-0.05, -0.2), (-0.118, -0.2)]))
        out.append(poly(c2, [(0.118, 0.17), (0.02, 0.17), (0.05, -0.2), (0.118, -0.2)]))
    elif pat in ("belt", "sash"):
        out.append(poly(c2, [(-0.118, 0.13), (-0.118, 0.2), (0.118, -0.1), (0.118, -0.17)]))
        if pat == "belt":
            out.append(L("circle", "#c8a040", (0.05, 0.05), (0.0, 0.015), 0.012))
    elif pat == "plate":
        out.append(L("box", c2, (0.2, 0.3), (0, 0.03), 0.02, radius=0.06))
        out.append(L("box", shade(c2, 0.75), (0.02, 0.24), (0, 0.03)))
    elif pat == "buttons":
        out.append(L("box", shade(shirt, 0.8), (0.02, 0.42), (0, 0)))
        for y in (0.12, 0.02, -0.08):
            out.append(L("circle", c2, (0.045, 0.045), (0.0, y), 0.01))
    elif pat == "cross":
        out.append(L("box", c2, (0.05, 0.16), (0, 0.05)))
        out.append(L("box", c2, (0.16, 0.05), (0, 0.05)))
    elif pat == "star":
        out.append(star_layer(c2, 0, 0.05, 0.085))
    elif pat == "ribs":
        for y in (0.1, 0.03, -0.04):
            out.append(L("box", c2, (0.07, 0.025), (-0.05, y), radius=0.012))
            out.append(L("box", c2, (0.07, 0.025), (0.05, y), radius=0.012))
        out.append(L("box", c2, (0.02, 0.2), (0, 0.04)))
    elif pat == "v":
        out.append(poly(c2, [(-0.08, 0.22), (0.08, 0.22), (0.0, 0.05)]))
    elif pat == "zip":
        out.append(L("box", c2, (0.025, 0.44), (0, 0)))
        out.append(L("box", shade(c2, 0.7), (0.07, 0.05), (0.05, 0.1), 0.01, radius=0.01))
    elif pat == "heart":
        out.append(L("circle", c2, (0.07, 0.07), (-0.03, 0.07)))
        out.append(L("circle", c2, (0.07, 0.07), (0.03, 0.07)))
        out.append(poly(c2, [(-0.065, 0.06), (0.065, 0.06), (0.0, -0.03)]))
    elif pat == "bolt":
        out.append(poly(c2, [(0.03, 0.17), (-0.06, 0.02), (0.0, 0.02), (-0.04, -0.12),
                             (0.07, 0.05), (0.01, 0.05), (0.06, 0.17)]))
    elif pat == "lace":
        out.append(L("box", c2, (0.235, 0.05), (0, 0.15)))
        for x in (-0.06, 0.0, 0.06):
            out.append(L("circle", c2, (0.04, 0.04), (x, 0.11)))
        out.append(L("box", c2, (0.235, 0.03), (0, -0.16)))
    elif pat == "rocks":
        for x, y, d in [(-0.05, 0.12, 0.07), (0.05, 0.02, 0.08), (-0.04, -0.1, 0.06)]:
            out.append(L("circle", c2, (d, d), (x, y)))
    out.append(L("capsule", CLEAR, (0.24, 0.56), outline=0.03))
    return out


def hip_layers(c):
    pants = c["pants"]
    out = [L("capsule", pants, (0.3, 0.2), outline=0.03)]
    if c.get("belt"):
        out.append(L("box", c["belt"], (0.27, 0.05), (0, 0.045), radius=0.02))
        out.append(L("box", "#e8c15a", (0.05, 0.05), (0.0, 0.045), 0.012, radius=0.01))
    return out


def upper_arm_layers(c, k):
    sleeve = shade(c.get("sleeve", c["shirt"]), k)
    out = [L("capsule", sleeve, (0.11, 0.38), outline=0.025)]
    if c.get("pads"):
        out.append(L("box", shade(c["pads"], k), (0.17, 0.13), (0, 0.14), 0.022, radius=0.05))
    return out


def lower_arm_layers(c, k):
    sleeve = c.get("sleeve", c["shirt"])
    fore = shade(c.get("fore", sleeve), k)
    glove = shade(c.get("gloves", c["skin"]), k)
    out = [L("capsule", fore, (0.1, 0.36), (0, 0.01), 0.025)]
    if "fore" not in c and sleeve != c["skin"]:
        out.append(L("box", shade(sleeve, 0.8 * k), (0.1, 0.04), (0, -0.04), 0.015))
    size = 0.15 if c.get("gloves") else 0.13
    out.append(L("circle", glove, (size, size), (0, -0.125), 0.025))
    return out


def upper_leg_layers(c, k):
    return [L("capsule", shade(c["pants"], k), (0.15, 0.46), outline=0.03)]


def lower_leg_layers(c, k):
    shin = shade(c.get("shins", c["pants"]), k)
    boots = shade(c.get("boots", shade(c["pants"], 0.6)), k)
    out = [L("capsule", shin, (0.13, 0.44), outline=0.03)]
    if c.get("boots"):
        out.append(L("box", boots, (0.14, 0.17), (0, -0.12), 0.025, radius=0.04))
    out.append(L("box", boots, (0.2, 0.07), (0.01, -0.185), 0.025, radius=0.03))
    return out


PARTS = [
    # field, sprite suffix, canvas, layers
    ("Chest", "chest", CHEST_CANVAS, lambda c: shifted(chest_layers(c), CHEST_SHIFT)),
    ("Hip", "hip", (0.42, 0.3), hip_layers),
    ("UpperArm_R", "upperarm", (0.2, 0.44), lambda c: upper_arm_layers(c, 1)),
    ("UpperArm_L", "upperarm_back", (0.2, 0.44), lambda c: upper_arm_layers(c, 0.82)),
    ("LowerArm_R", "lowerarm", (0.2, 0.42), lambda c: lower_arm_layers(c, 1)),
    ("LowerArm_L", "lowerarm_back", (0.2, 0.42), lambda c: lower_arm_layers(c, 0.82)),
    ("UpperLeg_R", "upperleg", (0.2, 0.5), lambda c: upper_leg_layers(c, 1)),
    ("UpperLeg_L", "upperleg_back", (0.2, 0.5), lambda c: upper_leg_layers(c, 0.82)),
    ("LowerLeg_R", "lowerleg", (0.28, 0.48), lambda c: lower_leg_layers(c, 1)),
    ("LowerLeg_L", "lowerleg_back", (0.28, 0.48), lambda c: lower_leg_layers(c, 0.82)),
]
PART_PPU = 256
# The store's paper doll draws one world unit as this many canvas units; the preview head
# (the costume's picture) is rasterised at that scale so it shows at its native size.
DOLL_SCALE = 250
ICON_PPU = 125
ICON_CANVAS = (0.62, 0.72)

# The store's own pictures: slot backgrounds (not owned / owned), the border of the slot
# previewed and the badge of the costume worn.
UI_SPRITES = [
    {"name": "ui_costume_slot", "size": [1.3, 1.28], "pixelsPerUnit": 100, "shape": "box",
     "radius": 0.14, "color": "#2a3350", "gradient": {"to": "#343f60", "direction": "vertical"},
     "outline": 0.03, "outlineColor": "#46527a"},
    {"name": "ui_costume_slot_owned", "size": [1.3, 1.28], "pixelsPerUnit": 100,
     "shape": "box", "radius": 0.14, "color": "#2e6a8a",
     "gradient": {"to": "#3f8fb0", "direction": "vertical"}, "outline": 0.03,
     "outlineColor": "#7fd0f0"},
    {"name": "ui_costume_select", "size": [1.3, 1.28], "pixelsPerUnit": 100, "shape": "box",
     "radius": 0.14, "color": "#00000000", "outline": 0.07, "outlineColor": "#ffd34d"},
    {"name": "ui_costume_worn", "size": [0.4, 0.4], "pixelsPerUnit": 100,
     "layers": [
         {"shape": "circle", "color": "#43a047", "outline": 0.03, "outlineColor": "#ffffff"},
         {"shape": "polygon", "color": "#ffffff",
          "points": [[-0.11, 0.0], [-0.07, 0.04], [-0.03, 0.0], [0.08, 0.11], [0.12, 0.07],
                     [-0.03, -0.08]]}]},
    {"name": "ui_costume_doll_floor", "size": [1, 0.16], "pixelsPerUnit": 200,
     "shape": "circle", "color": "#0000005a"},
]


def sprite_name(i, suffix):
    return "cotsume_%02d_%s" % (i, suffix)


def costume_sprites(i, look):
    head = head_layers(look, 0.0, 0.0)
    out = [
        {"name": sprite_name(i, "head"), "size": list(HEAD_CANVAS), "pixelsPerUnit": PART_PPU,
         "layers": head},
        {"name": sprite_name(i, "picture"), "size": list(HEAD_CANVAS),
         "pixelsPerUnit": DOLL_SCALE, "layers": head},
        # The icon is cut closer around the head, a little above its centre for the hats.
        {"name": sprite_name(i, "icon"), "size": list(ICON_CANVAS), "pixelsPerUnit": ICON_PPU,
         "layers": shifted(head, -0.05)},
    ]
    for _, suffix, canvas, layers in PARTS:
        sprite = {"name": sprite_name(i, suffix), "size": list(canvas),
                  "pixelsPerUnit": PART_PPU, "layers": layers(look)}
        if suffix == "chest":
            sprite["pivot"] = list(CHEST_PIVOT)
        out.append(sprite)
    return out


def costume_asset(i, look):
    n = numbers(i, look)
    a = {"id": i, "HP": n["HP"], "maxHPCotsume": n["maxHP"], "cost": n["cost"],
         "levelUnlock": n["levelUnlock"], "rateLuckySpin": n["rate"],
         "nameCotsume": look["name"]}
    if i == 1:
        a["checkBuy"] = True
        a["checkUse"] = True
    a["icon"] = sprite_name(i, "icon")
    a["picture"] = sprite_name(i, "picture")
    a["Head"] = sprite_name(i, "head")
    for field, suffix, _, _ in PARTS:
        a[field] = sprite_name(i, suffix)
    return a


def table(looks):
    lines = ["id,name,HPbase,HPmax,cost,rate,levelunlock"]
    for i, look in enumerate(looks, 1):
        n = numbers(i, look)
        lines.append("%d,%s,%d,%d,%d,%s,%d" % (i, look["name"], n["HP"], n["maxHP"], n["cost"],
                                               n["rate"], n["levelUnlock"]))
    return "\n".join(lines) + "\n"


# ---- the gallery -----------------------------------------------------------------------------

# Where each part of a standing figure sits (relative to its feet) and how it is turned:
# the arms and legs a little apart so every piece of the costume shows.
POSE = [
    # field, position, rotation, sorting order
    ("UpperArm_L", (-0.06, 1.31), -14, 10), ("LowerArm_L", (-0.13, 0.97), -8, 10),
    ("UpperLeg_L", (-0.04, 0.64), -8, 11), ("LowerLeg_L", (-0.09, 0.21), -4, 11),
    ("Chest", (0, 1.29), 0, 12), ("Hip", (0, 0.93), 0, 13),
    ("UpperLeg_R", (0.04, 0.64), 8, 13), ("LowerLeg_R", (0.09, 0.21), 4, 13),
    ("Head", (0, 1.72), 0, 13),
    ("UpperArm_R", (0.06, 1.31), 16, 14), ("LowerArm_R", (0.16, 0.97), 24, 14),
]


def gallery(looks, per_row=11, dx=1.9, dy=2.62, size=6.6):
    """Rows of standing figures, each with its number and name under its feet (the labels
    are placed for a 16:9 view)."""
    rows = (len(looks) + per_row - 1) // per_row
    cx, cy = dx * (per_row - 1) / 2, -dy * (rows - 1) / 2 + 0.95
    objects = [
        {"name": "Camera", "tag": "MainCamera", "position": [cx, cy, -10],
         "components": [{"type": "Camera", "orthographicSize": size,
                         "backgroundColor": "#1d2333"}]},
    ]
    for r in range(rows):
        objects.append({"name": "Floor%d" % (r + 1),
                        "position": [cx, -dy * r - 0.06, 1],
                        "components": [{"type": "SpriteRenderer", "sprite": "white",
                                        "size": [dx * per_row, 0.06], "color": "#3b4d72",
                                        "sortingOrder": 0}]})
    labels = []
    half_w = size * 16 / 9
    for i, look in enumerate(looks, 1):
        r, k = divmod(i - 1, per_row)
        x, y = dx * k, -dy * r
        parts = []
        for field, (px, py), rot, order in POSE:
            suffix = "head" if field == "Head" else dict((f, s) for f, s, _, _ in PARTS)[field]
            part = {"name": field, "position": [round(px, 3), round(py, 3)],
                    "components": [{"type": "SpriteRenderer", "sprite": sprite_name(i, suffix),
                                    "sortingOrder": order}]}
            if rot:
                part["rotation"] = rot
            parts.append(part)
        objects.append({"name": "%02d %s" % (i, look["name"]), "position": [x, y],
                        "children": parts})
        fx = 0.5 + (x - cx) / (2 * half_w)
        fy = 0.5 + (y - 0.24 - cy) / (2 * size)
        at = [round(fx, 4), round(fy, 4)]
        caption = "%d %s" % (i, look["name"]) + (" *" if look.get("gift") else "")
        labels.append({"name": "Label%02d" % i, "components": [
            {"type": "RectTransform", "anchorMin": at, "anchorMax": at,
             "sizeDelta": [190, 34]},
            {"type": "Text", "text": caption, "fontSize": 21, "bold": True,
             "color": "#ffd34d" if look.get("gift") else "#ffffffd0"}]})
    objects.append({"name": "UI", "components": [{"type": "Canvas"}], "children": labels})
    return {"name": "costume_gallery", "objects": objects}


def main():
    assert len(LOOKS) >= 53, "the enemies' fallback costume is the 53rd"
    sprites = list(UI_SPRITES)
    for i, look in enumerate(LOOKS, 1):
        sprites += costume_sprites(i, look)
    os.makedirs(os.path.join(DATA, "sprites"), exist_ok=True)
    with open(os.path.join(DATA, "sprites", "costumes.json"), "w") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(s, separators=(", ", ": ")) for s in sprites))
        f.write("\n  ]\n}\n")
    with open(os.path.join(DATA, "assets", "Cotsume.json"), "w") as f:
        f.write('{\n  "kind": "Cotsume",\n  "assets": [\n')
        f.write(",\n".join("    " + json.dumps(costume_asset(i, look))
                            for i, look in enumerate(LOOKS, 1)))
        f.write("\n  ]\n}\n")
    os.makedirs(os.path.join(DATA, "text"), exist_ok=True)
    with open(os.path.join(DATA, "text", "CotsumesDataNew.csv"), "w", newline="") as f:
        f.write(table(LOOKS))
    with open(os.path.join(DATA, "scenes", "costume_gallery.json"), "w") as f:
        scene = gallery(LOOKS)
        f.write('{\n  "name": "costume_gallery",\n  "objects": [\n')
        f.write(",\n".join("    " + json.dumps(o) for o in scene["objects"]))
        f.write("\n  ]\n}\n")
    print("wrote %d costumes (%d sprites), the costume table and the gallery"
          % (len(LOOKS), len(sprites)))


if __name__ == "__main__":
    main()
