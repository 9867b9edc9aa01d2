"""The drawn look of the arenas: one theme per tier and per mode, all procedural.

make_game_data.py calls arena_art(key) for the objects of an arena's look and writes
arena_sprites() to data/sprites/arenas.json. Each theme is a sky, a sun or moon, two ranges of
hills (mountains, towns, dunes...) moving with the camera at their own pace, the ground's and
the walls' art, and a few props standing on the ground. Nothing here collides: the colliders
stay in make_game_data.py.
"""
import math
import random

# Where the arena's solid parts are (make_game_data.py builds them there).
FLOOR_TOP = -2.5
WALL_X = 15.0

THEMES = {
    # Beginner: a green meadow at noon.
    "Beginner": dict(
        sky=("#bfe6ff", "#4f9be0"), sun=("#fff6c8", "#ffe27a", (5.5, 2.6), 1.5),
        far=dict(kind="hills", color=("#9cc7d8", "#b8dbe6"), height=5.5, seed=3),
        near=dict(kind="hills", color=("#5fae5a", "#7cc46a"), height=4.0, seed=7),
        ground=dict(top="#6cc04a", edge="#3f8a33", body=("#6b4a2e", "#8a6440"),
                    dots="#5a3c24"),
        wall=("#7a5a3a", "#9a7650", "#4e3823"),
        platform=("#8a6440", "#6cc04a"),
        props=[("tree", -11.5), ("bush", -8.2), ("fence", 5.5), ("tree", 11.8),
               ("bush", 9.0), ("flowers", -3.0), ("flowers", 2.2)]),
    # Intermediate: a city at dusk.
    "Intermediate": dict(
        sky=("#ffb27a", "#5a3d8a"), sun=("#ffe0b0", "#ff9a5a", (-5.0, 1.2), 1.9),
        far=dict(kind="city", color=("#6e4f8f", "#7d5c9c"), height=7.0, seed=11),
        near=dict(kind="city", color=("#3a2a55", "#45325f"), height=5.0, seed=5,
                  windows="#ffd37a"),
        ground=dict(top="#4a4f5c", edge="#2a2d36", body=("#2d3039", "#3b3f4a"),
                    stripe="#e8c34a"),
        wall=("#5a5f6c", "#6f7583", "#2e313a"),
        platform=("#5a5f6c", "#8a90a0"),
        props=[("lamp", -10.0), ("crate", -12.6), ("lamp", 10.0), ("crate", 12.4),
               ("hydrant", 4.0)]),
    # Advance: a desert canyon under a hot sky.
    "Advance": dict(
        sky=("#ffe6a8", "#f08a4a"), sun=("#fffbe6", "#ffd27a", (4.8, 3.0), 1.3),
        far=dict(kind="mesas", color=("#c8704a", "#d98a5a"), height=6.5, seed=9),
        near=dict(kind="dunes", color=("#e0a860", "#ebbd78"), height=3.5, seed=4),
        ground=dict(top="#f0c27a", edge="#c8904a", body=("#b8783f", "#d8a05a"),
                    dots="#a0663a"),
        wall=("#b0683a", "#cc8450", "#7a4526"),
        platform=("#c8804a", "#f0c27a"),
        props=[("cactus", -11.0), ("rock", -7.5), ("cactus", 8.5), ("skull", 12.0),
               ("rock", 3.5)]),
    # Expert: frozen peaks at night.
    "Expert": dict(
        sky=("#3a6a9a", "#0c1530"), sun=("#f4f4ff", "#c8d6ff", (-5.5, 3.0), 1.1),
        stars=True,
        far=dict(kind="peaks", color=("#8aa6c8", "#e8f0ff"), height=8.0, seed=21,
                 snow="#f4f8ff"),
        near=dict(kind="pines", color=("#1d3a4a", "#24485a"), height=4.5, seed=8),
        ground=dict(top="#e8f6ff", edge="#9cc6e0", body=("#6a9ec0", "#a8d4ec"),
                    dots="#cfe8f6"),
        wall=("#8ab8d8", "#c0e0f4", "#4a7898"),
        platform=("#8ab8d8", "#f0faff"),
        props=[("pine", -11.8), ("snowrock", -8.0), ("pine", 12.0), ("pine", 9.6),
               ("snowrock", 4.5)]),
    # Master: a volcano's mouth.
    "Master": dict(
        sky=("#ff6a3a", "#1a0610"), sun=("#ffd0a0", "#ff6a3a", (4.0, 2.2), 2.2),
        far=dict(kind="volcano", color=("#2a1218", "#3a1a20"), height=8.5, seed=2,
                 glow="#ff7a2a"),
        near=dict(kind="peaks", color=("#14080c", "#221016"), height=4.5, seed=13),
        ground=dict(top="#3a2a2e", edge="#ff6a2a", body=("#140a0c", "#2a1a1e"),
                    cracks="#ff8a3a"),
        wall=("#2a1a1e", "#3e2a2e", "#120809"),
        platform=("#2a1a1e", "#ff7a3a"),
        props=[("crystal", -11.6), ("brazier", -8.0), ("brazier", 8.0), ("crystal", 12.2),
               ("crystal", 3.0)]),
    # Survival: a stone coliseum under torches.
    "Survival": dict(
        sky=("#5a2e4a", "#120c1e"), sun=("#ffe8c8", "#ffb070", (0.0, 3.4), 1.2),
        stars=True,
        far=dict(kind="coliseum", color=("#4a3a4e", "#5a4858"), height=7.5, seed=1),
        near=dict(kind="crowd", color=("#261a2a", "#302232"), height=3.5, seed=6),
        ground=dict(top="#c8a878", edge="#8a6a48", body=("#6a5238", "#8a7050"),
                    dots="#5a4430"),
        wall=("#6a5a5e", "#867478", "#3a2e32"),
        platform=("#6a5a5e", "#c8a878"),
        props=[("brazier", -11.0), ("banner", -6.0), ("banner", 6.0), ("brazier", 11.0)]),
    # Two players: a dojo at sunset.
    "Versus": dict(
        sky=("#ffd0a0", "#c05a6a"), sun=("#fff0d8", "#ff8a6a", (0.0, 1.0), 2.4),
        far=dict(kind="peaks", color=("#a05a7a", "#b86a88"), height=6.0, seed=17),
        near=dict(kind="pagodas", color=("#4a2030", "#5a2838"), height=5.5, seed=3),
        ground=dict(top="#d8a868", edge="#8a5a30", body=("#7a4a28", "#9a6238"),
                    planks="#6a3e20"),
        wall=("#8a2a2a", "#b03a3a", "#501818"),
        platform=("#8a2a2a", "#d8a868"),
        props=[("lantern", -10.5), ("bonsai", -6.5), ("bonsai", 6.5), ("lantern", 10.5)]),
}


def _sprite(name, size, layers, pivot=None, ppu=None):
    s = {"name": name, "size": [round(size[0], 3), round(size[1], 3)], "layers": layers}
    if pivot:
        s["pivot"] = list(pivot)
    if ppu:
        s["pixelsPerUnit"] = ppu
    return s


def _layer(shape, color, size=None, offset=None, **extra):
    l = {"shape": shape, "color": color}
    if size:
        l["size"] = [round(size[0], 3), round(size[1], 3)]
    if offset:
        l["offset"] = [round(offset[0], 3), round(offset[1], 3)]
    l.update(extra)
    return l


def _grad(to, direction="vertical"):
    return {"to": to, "direction": direction}


def _poly(points, color, to=None, size=None, **extra):
    l = {"shape": "polygon", "color": color,
         "points": [[round(x, 3), round(y, 3)] for x, y in points]}
    if size:
        l["size"] = [round(size[0], 3), round(size[1], 3)]
    if to:
        l["gradient"] = _grad(to)
    l.update(extra)
    return l


# ---- ranges: the two parallax layers of hills, towns, dunes ----------------------------------

RANGE_W = 58.0


def _ridge(rng, w, h, kind):
    """Points of a ridge line from left to right, heights 0..h above the range's bottom."""
    pts = []
    n = {"hills": 9, "dunes": 7, "peaks": 15, "mesas": 6}.get(kind, 10)
    if kind in ("hills", "dunes"):
        phases = [rng.uniform(0, 6.28) for _ in range(3)]
        for i in range(49):
            x = -w / 2 + w * i / 48
            y = sum(math.sin(x / w * 6.28 * f + p) / f for f, p in zip((n / 3, n / 1.3, n),
                                                                         phases))
            pts.append((x, h * (0.55 + 0.25 * y)))
    elif kind == "peaks":
        for i in range(n * 2 + 1):
            x = -w / 2 + w * i / (n * 2)
            top = i % 2 == 1
            y = h * (rng.uniform(0.6, 0.95) if top else rng.uniform(0.25, 0.45))
            pts.append((x + rng.uniform(-0.6, 0.6) if 0 < i < n * 2 else x, y))
    elif kind == "mesas":
        x = -w / 2
        while x < w / 2:
            width = rng.uniform(5, 10)
            gap = rng.uniform(2, 6)
            y = h * rng.uniform(0.55, 0.9)
            base = h * 0.2
            pts += [(x, base), (x + 1.0, y), (x + width - 1.0, y), (x + width, base)]
            x += width + gap
        pts = [(min(max(px, -w / 2), w / 2), py) for px, py in pts]
    return pts


def _range_layers(key, which, look):
    rng = random.Random(look["seed"])
    w, h = RANGE_W, look["height"]
    # The range reaches far below its ridge: the ground always covers its foot.
    deep = 8.0
    total_h = h + deep
    bottom = -total_h / 2
    c0, c1 = look["color"]
    kind = look["kind"]
    layers = []

    def body(ridge, color=c0, to=c1):
        pts = [(-w / 2, bottom)] + [(x, bottom + deep + y) for x, y in ridge] + [(w / 2, bottom)]
        return _poly(pts, color, to, size=(w, total_h))

    if kind in ("hills", "dunes", "peaks", "mesas"):
        ridge = _ridge(rng, w, h, kind)
        layers.append(body(ridge))
        if kind == "peaks" and look.get("snow"):
            for i in range(1, len(ridge) - 1):
                x, y = ridge[i]
                if y > h * 0.6:
                    cap = [(x - 1.3, bottom + deep + y - 1.5), (x, bottom + deep + y),
                           (x + 1.3, bottom + deep + y - 1.5), (x + 0.4, bottom + deep + y - 1.1),
                           (x - 0.3, bottom + deep + y - 1.4)]
                    layers.append(_poly(cap, look["snow"]))
    elif kind == "volcano":
        ridge = [(-w / 2, h * 0.25), (-18, h * 0.35), (-6, h * 0.95), (-2.2, h * 0.98),
                 (-1.2, h * 0.9), (1.2, h * 0.9), (2.2, h * 0.98), (6, h * 0.95),
                 (18, h * 0.3), (w / 2, h * 0.2)]
        layers.append(body(ridge))
        glow = look["glow"]
        layers.append(_layer("circle", glow + "a0", (7, 3), (0, bottom + deep + h * 0.95),
                             gradient=_grad(glow + "00", "radial")))
        # Lava running down the slopes from the mouth, thin and winding.
        top = bottom + deep + h * 0.9
        for side, length in ((-1, 3.4), (1, 2.6), (-1, 1.8), (1, 4.2)):
            pts, x, y = [], side * 1.0, top
            steps = 6
            for i in range(steps + 1):
                pts.append((x - 0.09, y))
                x += side * (length / steps) * 0.9 + rng.uniform(-0.2, 0.2)
                y -= length / steps
            back = [(px + 0.18, py) for px, py in reversed(pts)]
            layers.append(_poly(pts + back, "#c8381a", "#ff9a3a", size=(length, length)))
    elif kind == "pines":
        ridge = _ridge(rng, w, h * 0.45, "hills")
        layers.append(body(ridge))
        x = -w / 2
        while x < w / 2:
            tw, th_ = rng.uniform(1.2, 2.0), rng.uniform(0.55, 1.0) * h
            base = bottom + deep + h * 0.2
            color = c0 if rng.random() < 0.5 else c1
            for k in range(3):
                y0 = base + th_ * 0.28 * k
                wd = tw * (1 - 0.25 * k)
                layers.append(_poly([(x - wd / 2, y0), (x + wd / 2, y0), (x, y0 + th_ * 0.45)],
                                    color))
            x += tw * rng.uniform(0.5, 0.9)
    elif kind in ("city", "coliseum", "crowd", "pagodas"):
        layers.append(_layer("box", c0, (w, deep), (0, bottom + deep / 2)))
        x = -w / 2
        while x < w / 2:
            if kind == "city":
                bw, bh = rng.uniform(2.0, 4.2), rng.uniform(0.35, 1.0) * h
            elif kind == "coliseum":
                bw, bh = 3.0, h * (0.78 if int((x + w / 2) / 3) % 2 else 0.7)
            elif kind == "crowd":
                bw, bh = rng.uniform(0.5, 0.8), h * rng.uniform(0.35, 0.6)
            else:
                bw, bh = rng.uniform(4, 7), rng.uniform(0.5, 1.0) * h
            cx, by = x + bw / 2, bottom + deep
            if kind == "crowd":
                layers.append(_layer("capsule", c0, (bw * 0.9, bh), (cx, by + bh / 2 - 0.3)))
                layers.append(_layer("circle", c1, (bw * 0.7, bw * 0.7),
                                     (cx, by + bh - 0.1)))
            elif kind == "pagodas":
                if rng.random() < 0.6:
                    tiers = 2 if bh < h * 0.75 else 3
                    step = bh / tiers
                    for k in range(tiers):
                        tw = bw * (1 - 0.22 * k)
                        y0 = by + step * k
                        layers.append(_layer("box", c0, (tw * 0.62, step * 0.7),
                                             (cx, y0 + step * 0.35)))
                        layers.append(_poly([(cx - tw / 2, y0 + step * 0.62),
                                             (cx + tw / 2, y0 + step * 0.62),
                                             (cx + tw * 0.3, y0 + step * 0.95),
                                             (cx - tw * 0.3, y0 + step * 0.95)], c1))
                else:
                    layers.append(_layer("box", c0, (bw, bh * 0.35), (cx, by + bh * 0.175)))
            else:
                layers.append(_layer("box", c0 if rng.random() < 0.5 else c1, (bw, bh),
                                     (cx, by + bh / 2)))
                if kind == "coliseum":
                    layers.append(_layer("box", "#00000040", (bw * 0.45, bh * 0.3),
                                         (cx, by + bh * 0.7), radius=0.6))
                    layers.append(_layer("box", "#00000040", (bw * 0.45, bh * 0.3),
                                         (cx, by + bh * 0.3), radius=0.6))
                elif look.get("windows") and bw > 2.4:
                    for wy in range(int(bh / 1.1) - 1):
                        for wx in (-0.6, 0.6):
                            if rng.random() < 0.45:
                                layers.append(_layer("box", look["windows"],
                                                     (0.45, 0.5),
                                                     (cx + wx, by + 0.9 + wy * 1.1)))
            x += bw + (rng.uniform(0.1, 0.7) if kind == "city" else 0.02)
    return _sprite("arena_%s_%s" % (key.lower(), which), (w, total_h), layers, ppu=22)


# ---- props -----------------------------------------------------------------------------------

def _prop(kind, key, th):
    """A prop's sprite, pivot at the middle of its foot."""
    name = "arena_prop_%s_%s" % (key.lower(), kind)
    p = (0.5, 0)
    out = "#00000060"
    if kind == "tree":
        return _sprite(name, (3.2, 4.6), [
            _layer("box", "#6b4a2e", (0.45, 2.4), (0, -1.1), outline=0.06, outlineColor=out),
            _layer("circle", "#4f9a45", (2.4, 2.2), (-0.5, 0.6), outline=0.06, outlineColor=out),
            _layer("circle", "#5fae52", (2.2, 2.1), (0.55, 0.75), outline=0.06,
                   outlineColor=out),
            _layer("circle", "#6cc060", (2.0, 1.9), (0, 1.35), outline=0.06, outlineColor=out)],
            p, 48)
    if kind == "bush":
        return _sprite(name, (2.2, 1.1), [
            _layer("circle", "#4f9a45", (1.2, 1.0), (-0.45, -0.05)),
            _layer("circle", "#5fae52", (1.3, 1.1), (0.4, 0)),
            _layer("circle", "#6cc060", (1.0, 0.9), (0, 0.05))], p, 48)
    if kind == "flowers":
        ls = [_layer("box", "#3f8a33", (0.06, 0.35), (x, -0.35)) for x in (-0.4, 0, 0.35)]
        ls += [_layer("circle", c, (0.22, 0.22), (x, -0.15))
               for x, c in ((-0.4, "#ff7aa8"), (0, "#ffe066"), (0.35, "#ffffff"))]
        return _sprite(name, (1.1, 0.9), ls, p, 64)
    if kind == "fence":
        ls = [_layer("box", "#c8a070", (0.2, 1.1), (x, -0.2), outline=0.04, outlineColor=out)
              for x in (-1.6, -0.8, 0, 0.8, 1.6)]
        ls += [_layer("box", "#b08860", (3.6, 0.16), (0, y)) for y in (-0.45, 0.05)]
        return _sprite(name, (3.8, 1.5), ls, p, 48)
    if kind == "lamp":
        return _sprite(name, (2.0, 5.0), [
            _layer("circle", "#ffd37a50", (2.0, 2.0), (0, 1.45),
                   gradient=_grad("#ffd37a00", "radial")),
            _layer("box", "#2a2d36", (0.16, 4.3), (0, -0.35)),
            _layer("box", "#2a2d36", (0.5, 0.22), (0, -2.39)),
            _layer("box", "#2a2d36", (0.6, 0.3), (0, 1.85), radius=0.08),
            _layer("circle", "#ffe6a0", (0.42, 0.42), (0, 1.5))], p, 48)
    if kind == "crate":
        return _sprite(name, (1.4, 1.4), [
            _layer("box", "#a8783f", (1.4, 1.4), outline=0.1, outlineColor="#5a3e20"),
            _poly([(-0.6, -0.5), (-0.5, -0.6), (0.6, 0.5), (0.5, 0.6)], "#5a3e20")], p, 48)
    if kind == "hydrant":
        return _sprite(name, (0.8, 1.0), [
            _layer("capsule", "#d84a3a", (0.5, 0.95), (0, 0.02), outline=0.05,
                   outlineColor="#7a2018"),
            _layer("box", "#d84a3a", (0.8, 0.18), (0, 0.05), radius=0.05)], p, 64)
    if kind == "cactus":
        c, o = "#4f9a55", "#2f6a35"
        return _sprite(name, (1.8, 3.0), [
            _layer("capsule", c, (0.55, 2.9), (0, 0.04), outline=0.05, outlineColor=o),
            _layer("capsule", c, (0.38, 1.1), (-0.62, 0.35), outline=0.05, outlineColor=o),
            _layer("capsule", c, (0.38, 0.9), (0.62, 0.55), outline=0.05, outlineColor=o),
            _layer("box", c, (0.5, 0.26), (-0.38, -0.1)),
            _layer("box", c, (0.5, 0.26), (0.38, 0.2))], p, 48)
    if kind in ("rock", "snowrock"):
        pts = [(-0.9, -0.45), (-0.7, 0.05), (-0.2, 0.4), (0.4, 0.3), (0.85, -0.1), (0.9, -0.45)]
        ls = [_poly(pts, "#8a6a50" if kind == "rock" else "#6a8aa0",
                    "#a8866a" if kind == "rock" else "#8aa8c0", size=(1.8, 0.9))]
        if kind == "snowrock":
            ls.append(_poly([(-0.72, 0.0), (-0.2, 0.4), (0.4, 0.3), (0.7, 0.02), (0.2, 0.12),
                             (-0.3, 0.1)], "#f4f8ff"))
        return _sprite(name, (1.8, 0.9), ls, p, 64)
    if kind == "skull":
        return _sprite(name, (0.9, 0.7), [
            _layer("circle", "#f0e6d0", (0.7, 0.6), (0, 0.03)),
            _layer("box", "#f0e6d0", (0.4, 0.2), (0, -0.22)),
            _layer("circle", "#3a2a20", (0.16, 0.16), (-0.14, 0.05)),
            _layer("circle", "#3a2a20", (0.16, 0.16), (0.14, 0.05))], p, 64)
    if kind == "pine":
        c0, c1 = "#1f5a4a", "#2c7058"
        ls = [_layer("box", "#4a3020", (0.35, 0.9), (0, -1.7))]
        for k, (wd, y) in enumerate(((2.4, -1.3), (1.9, -0.4), (1.3, 0.5))):
            ls.append(_poly([(-wd / 2, y), (wd / 2, y), (0, y + 1.4)], c0 if k % 2 else c1))
            ls.append(_poly([(-wd / 2 + 0.1, y), (-wd / 4, y + 0.2), (0, y + 0.05),
                             (wd / 4, y + 0.2), (wd / 2 - 0.1, y), (wd * 0.3, y + 0.45),
                             (-wd * 0.3, y + 0.45)], "#f4f8ff"))
        return _sprite(name, (2.6, 4.3), ls, p, 48)
    if kind == "crystal":
        return _sprite(name, (1.6, 2.4), [
            _layer("circle", "#ff6aff40", (1.6, 1.6), (0, -0.2),
                   gradient=_grad("#ff6aff00", "radial")),
            _poly([(-0.3, -1.2), (-0.45, 0.2), (-0.1, 0.9), (0.2, 0.2), (0.05, -1.2)],
                  "#8a3ac8", "#e0a0ff", size=(0.7, 2.1)),
            _poly([(0.0, -1.2), (0.35, -0.1), (0.6, 0.4), (0.55, -1.2)], "#6a2aa8", "#c87aff",
                  size=(0.6, 1.6)),
            _poly([(-0.7, -1.2), (-0.6, -0.5), (-0.35, -0.3), (-0.3, -1.2)], "#6a2aa8",
                  "#c87aff", size=(0.4, 0.9))], p, 64)
    if kind == "brazier":
        return _sprite(name, (1.2, 1.6), [
            _layer("box", "#2a2224", (0.2, 1.0), (0, -0.3)),
            _layer("box", "#2a2224", (0.8, 0.12), (0, -0.74)),
            _poly([(-0.55, 0.2), (0.55, 0.2), (0.35, -0.1), (-0.35, -0.1)], "#4a3a3a"),
            _layer("circle", "#ffb03a", (0.8, 0.5), (0, 0.28))], p, 48)
    if kind == "banner":
        return _sprite(name, (1.4, 5.2), [
            _layer("box", "#3a2e32", (0.14, 5.2)),
            _poly([(-0.6, 2.4), (0.6, 2.4), (0.6, 0.2), (0, 0.6), (-0.6, 0.2)], "#a82a3a",
                  "#d84a5a", size=(1.2, 2.2)),
            _layer("circle", "#ffd34d", (0.5, 0.5), (0, 1.5))], p, 48)
    if kind == "lantern":
        return _sprite(name, (1.4, 3.6), [
            _layer("circle", "#ffb07a40", (1.4, 1.4), (0, 0.9),
                   gradient=_grad("#ffb07a00", "radial")),
            _layer("box", "#3a2020", (0.14, 2.6), (0, -0.5)),
            _layer("capsule", "#e85a4a", (0.7, 0.9), (0, 0.9), outline=0.05,
                   outlineColor="#7a2018"),
            _layer("box", "#3a2020", (0.5, 0.12), (0, 1.35)),
            _layer("box", "#3a2020", (0.5, 0.12), (0, 0.45))], p, 48)
    if kind == "bonsai":
        return _sprite(name, (2.0, 2.0), [
            _layer("box", "#5a3a2a", (1.0, 0.4), (0, -0.8), radius=0.08),
            _poly([(-0.1, -0.6), (0.1, -0.6), (0.3, 0.2), (0.15, 0.25)], "#6a4a30"),
            _layer("circle", "#3f7a45", (1.2, 0.6), (-0.2, 0.3)),
            _layer("circle", "#4f8a55", (0.9, 0.5), (0.45, 0.5))], p, 48)
    raise ValueError("no prop " + kind)


# ---- the sprites and the objects of a theme --------------------------------------------------

def _theme_sprites(key):
    th = THEMES[key]
    k = key.lower()
    s0, s1 = th["sky"]
    sky_layers = [_layer("box", s0, (90, 40), gradient=_grad(s1))]
    if th.get("stars"):
        rng = random.Random(len(key))
        for _ in range(60):
            r = rng.uniform(0.06, 0.14)
            sky_layers.append(_layer("circle", "#ffffffb0", (r, r),
                                     (rng.uniform(-30, 30), rng.uniform(0, 19))))
    sprites = [_sprite("arena_%s_sky" % k, (90, 40), sky_layers, ppu=6)]
    c0, c1, _, r = th["sun"]
    sprites.append(_sprite("arena_%s_sun" % k, (r * 3.2, r * 3.2), [
        _layer("circle", c1 + "70", (r * 3.2, r * 3.2), gradient=_grad(c1 + "00", "radial")),
        _layer("circle", c0, (r, r))], ppu=40))
    sprites.append(_range_layers(key, "far", th["far"]))
    sprites.append(_range_layers(key, "near", th["near"]))

    g = th["ground"]
    w = 2 * WALL_X + 1
    ground = [_layer("box", g["body"][0], (w, 1.0), gradient=_grad(g["body"][1]))]
    rng = random.Random(w)
    if "dots" in g:
        for _ in range(70):
            d = rng.uniform(0.08, 0.2)
            ground.append(_layer("circle", g["dots"], (d * 1.6, d),
                                 (rng.uniform(-w / 2, w / 2), rng.uniform(-0.45, 0.2))))
    if "stripe" in g:
        for x in range(-14, 15, 3):
            ground.append(_layer("box", g["stripe"], (1.4, 0.08), (x, -0.2)))
    if "planks" in g:
        for x in range(-15, 16, 2):
            ground.append(_layer("box", g["planks"], (0.05, 0.8), (x, -0.1)))
    if "cracks" in g:
        for _ in range(14):
            x = rng.uniform(-w / 2 + 1, w / 2 - 1)
            ground.append(_poly([(x, 0.3), (x + 0.15, 0.3), (x + rng.uniform(-0.6, 0.6), -0.5),
                                 (x - 0.05, -0.5)], g["cracks"], "#ffd27a", size=(0.8, 0.8)))
    ground.append(_layer("box", g["top"], (w, 0.24), (0, 0.38)))
    ground.append(_layer("box", g["edge"], (w, 0.06), (0, 0.23)))
    sprites.append(_sprite("arena_%s_ground" % k, (w, 1.0), ground, ppu=40))

    a, b, o = th["wall"]
    wall = [_layer("box", a, (1.0, 16.0), gradient=_grad(b, "horizontal"), outline=0.06,
                   outlineColor=o)]
    for y in range(-7, 8, 2):
        wall.append(_layer("box", o + "80", (1.0, 0.06), (0, y)))
    sprites.append(_sprite("arena_%s_wall" % k, (1.0, 16.0), wall, ppu=32))

    pa, pb = th["platform"]
    sprites.append(_sprite("arena_%s_platform" % k, (1, 0.4), [
        _layer("box", pa, (1, 0.4), radius=0.08, outline=0.04, outlineColor="#00000070"),
        _layer("box", pb, (1, 0.1), (0, 0.15))], ppu=48))
    for kind in sorted({p for p, _ in th["props"]}):
        sprites.append(_prop(kind, key, th))
    return sprites


def arena_sprites():
    """Every theme's sprites, for data/sprites/arenas.json."""
    out = []
    for key in THEMES:
        out += _theme_sprites(key)
    return {"sprites": out}


def _sprite_obj(name, sprite, pos, order, factor=None, color=None, size=None, children=None):
    comps = [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]
    if color:
        comps[0]["color"] = color
    if size:
        comps[0]["size"] = list(size)
    if factor is not None:
        comps.append({"type": "Parallax", "factor": factor})
    o = {"name": name, "position": [round(pos[0], 3), round(pos[1], 3)], "components": comps}
    if children:
        o["children"] = children
    return o


def fire(name, pos):
    return {"name": name, "position": list(pos), "components": [{
        "type": "ParticleEffect", "looping": True, "burstCount": 0, "emissionRate": 26,
        "lifetime": 0.7, "speed": 1.3, "speedRandom": 0.5, "angle": 90, "spread": 40,
        "gravityScale": -0.12, "startSize": 0.42, "endSize": 0.05,
        "startColor": "#ffd27ae0", "endColor": "#ff3a1a00", "sortingOrder": -5}]}


def arena_art(key):
    """The objects that draw arena `key`'s theme (no colliders)."""
    th = THEMES[key]
    k = key.lower()
    sx, sy = th["sun"][2]
    objs = [
        _sprite_obj("Sky", "arena_%s_sky" % k, (0, 0), -40, 1.0),
        _sprite_obj("Sun", "arena_%s_sun" % k, (sx, sy), -39, 0.9),
        _sprite_obj("FarRange", "arena_%s_far" % k, (0, -1.5), -38, 0.65),
        _sprite_obj("NearRange", "arena_%s_near" % k, (0, -4.6), -37, 0.35),
    ]
    props = []
    for i, (kind, x) in enumerate(th["props"]):
        children = None
        if kind == "brazier":
            children = [fire("Fire", (x, FLOOR_TOP + 1.35))]
        props.append(_sprite_obj("%s%d" % (kind.capitalize(), i + 1),
                                 "arena_prop_%s_%s" % (k, kind), (x, FLOOR_TOP - 0.02), -6))
        if children:
            props += children
    objs.append({"name": "Props", "children": props})
    return objs


def ground_sprite(key):
    return "arena_%s_ground" % key.lower()


def wall_sprite(key):
    return "arena_%s_wall" % key.lower()


def platform_sprite(key):
    return "arena_%s_platform" % key.lower()
