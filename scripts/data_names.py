"""The names data files give physics layers and enum values, for the scripts that write them.

The game still reads the numbers (stored files may hold them), but every file under data/ names
them: a test fails on a layer or an enum written as a number. Layers come from data/physics.json;
the enum names are the ones the game's loader accepts for each field.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

with open(os.path.join(ROOT, "data", "physics.json")) as _f:
    _LAYERS = {int(k): v for k, v in json.load(_f)["layers"].items()}
_LAYER_NAMES = set(_LAYERS.values())


def layer(name):
    """A layer as physics.json names it (a misspelt name stops the script)."""
    if name not in _LAYER_NAMES:
        raise ValueError("no physics layer named %r in physics.json" % name)
    return name


def layer_name(number):
    return _LAYERS[number]


# Text alignment.
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = "UpperLeft", "UpperCenter", "UpperRight"
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = "MiddleLeft", "MiddleCenter", "MiddleRight"
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = "LowerLeft", "LowerCenter", "LowerRight"

# Each enum field's value names, in the order of their numbers, by the key that holds them and
# the component (or asset) type that has the key.
ENUMS = {
    ("Text", "alignment"): [UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER,
                            MIDDLE_RIGHT, LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT],
    ("Image", "fillMethod"): ["Horizontal", "Vertical", "Radial"],
    ("Slider", "direction"): ["LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"],
    ("CapsuleCollider", "direction"): ["Vertical", "Horizontal"],
    ("RigidBody", "bodyType"): ["Dynamic", "Kinematic", "Static"],
    ("AnimState", "loop"): ["Once", "PingPong", "Repeat"],
    ("Weapon", "equipSlots"): ["Head", "Hands", "Legs"],
}
