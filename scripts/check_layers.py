#!/usr/bin/env python3
"""Refuses an include that reaches up the layers of src/layers.txt.

    python3 scripts/check_layers.py [--root DIR] [--stamp FILE]
    python3 scripts/check_layers.py --self-test

Every source under src/ (and the engine's own tests under tests/engine/, which see only the
engine) is read for #include lines. An include that names a header of a folder that is not
below the including one fails the build with the file, the line and the rule it breaks. A
`pending FILE HEADER` line in the table lets one such include stand while its cycle is still
being taken apart; a pending line that no longer matches an include is an error too, so the
list only ever shrinks. With --stamp the file is touched when everything holds (the build
reruns the check only when a source changes).
"""

import argparse
import os
import re
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
ENGINE_TESTS = "tests/engine"
# The shared test helpers that build on the engine alone: the engine's tests may use them, and
# they are held to the engine's tests' rule themselves.
ENGINE_SUPPORT = ("tests/support/temp_dir.h", "tests/support/temp_dir.cpp",
                  "tests/support/data_folder.h", "tests/support/data_folder.cpp")


class Table:
    def __init__(self):
        self.below = {}  # folder -> folders it lists
        self.order = []  # folders in the table's order
        self.pending = {}  # (file, header) -> line number in the table
        self.errors = []


def read_table(path):
    t = Table()
    name = os.path.relpath(path)
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            if line[0] == "pending":
                if len(line) != 3:
                    t.errors.append(f"{name}:{n}: a pending line is 'pending FILE HEADER'")
                    continue
                t.pending[(line[1], line[2])] = n
                continue
            folder, deps = line[0], line[1:]
            if folder in t.below:
                t.errors.append(f"{name}:{n}: {folder} has a line already")
                continue
            for d in deps:
                if d not in t.below:
                    t.errors.append(
                        f"{name}:{n}: {folder} lists {d}, which is not on an earlier line "
                        "(a folder sits only on folders named before it)")
                elif folder.startswith("engine/") and not d.startswith("engine/"):
                    t.errors.append(f"{name}:{n}: the engine folder {folder} may not sit on "
                                    f"the game folder {d}")
            t.below[folder] = [d for d in deps if d in t.below]
            t.order.append(folder)
    return t


def reach(t, folder):
    """The folders `folder` may include: itself and everything below it."""
    seen, todo = set(), [folder]
    while todo:
        f = todo.pop()
        if f in seen:
            continue
        seen.add(f)
        todo.extend(t.below.get(f, []))
    return seen


def folder_of(rel_to_src):
    parts = rel_to_src.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def sources(root, top):
    base = os.path.join(root, top)
    for d, dirs, files in os.walk(base):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")


def resolve(root, including, header):
    """Where an include lands, relative to the root: next to the includer, else under src/,
    else under tests/ (test helpers); None for a system or third-party header."""
    here = os.path.dirname(including)
    for cand in (os.path.join(here, header), os.path.join("src", header),
                 os.path.join("tests", header)):
        norm = os.path.normpath(cand).replace(os.sep, "/")
        if not norm.startswith("..") and os.path.isfile(os.path.join(root, norm)):
            return norm
    return None


def check(root, table_path):
    t = read_table(table_path)
    errors = list(t.errors)
    table_name = os.path.relpath(table_path, root) if os.path.isabs(table_path) else table_path
    src_root = os.path.join(root, "src")
    for entry in sorted(os.listdir(src_root)):
        sub = [entry]
        if entry == "engine":
            sub = ["engine/" + e for e in sorted(os.listdir(os.path.join(src_root, "engine")))]
        for folder in sub:
            full = os.path.join(src_root, folder)
            if os.path.isdir(full) and folder not in t.below and any(sources(src_root, folder)):
                errors.append(f"src/{folder}: a folder with sources has no line in {table_name}")
    used = set()
    files = list(sources(root, "src"))
    if os.path.isdir(os.path.join(root, ENGINE_TESTS)):
        files += list(sources(root, ENGINE_TESTS))
    files += [f for f in ENGINE_SUPPORT if os.path.isfile(os.path.join(root, f))]
    for rel in files:
        if rel.startswith("src/"):
            mine = folder_of(rel[len("src/"):])
            if mine is None or mine not in t.below:
                continue
            allowed = reach(t, mine)
            rule = None
        else:
            mine = ENGINE_TESTS
            allowed = {f for f in t.below if f.startswith("engine/")}
            rule = "the engine's tests see only the engine"
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = m.group(2)
                target = resolve(root, rel, header)
                if target is None:
                    continue
                if target.startswith("src/"):
                    theirs = folder_of(target[len("src/"):])
                elif mine == ENGINE_TESTS and (target.startswith(ENGINE_TESTS + "/") or
                                               target in ENGINE_SUPPORT):
                    continue
                elif target.startswith("tests/"):
                    if mine == ENGINE_TESTS:
                        errors.append(f"{rel}:{n}: includes \"{header}\" ({target}): {rule}")
                    continue
                else:
                    continue
                if theirs is None or theirs in allowed:
                    continue
                key = (rel, target[len("src/"):])
                if key in t.pending:
                    used.add(key)
                    continue
                why = rule or (f"{mine} may not include {theirs} ({theirs} is not below {mine}"
                               f" in {table_name})")
                errors.append(f"{rel}:{n}: includes \"{header}\": {why}")
    for key, n in sorted(t.pending.items(), key=lambda kv: kv[1]):
        if key not in used:
            errors.append(f"{table_name}:{n}: pending {key[0]} {key[1]} matches no upward "
                          "include any more: take the line out")
    return errors


def self_test():
    """A tiny tree with one upward include, one allowed one, one pending and one stale
    pending line: the check must name exactly the bad ones."""
    with tempfile.TemporaryDirectory() as root:
        def put(rel, text):
            p = os.path.join(root, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w", encoding="utf-8") as f:
                f.write(text)

        put("src/layers.txt", "engine/core\nengine/ui engine/core\ngame engine/ui\n"
                              "pending src/engine/core/Old.cpp engine/ui/Up.h\n"
                              "pending src/engine/core/Gone.cpp engine/ui/Up.h\n")
        put("src/engine/core/Base.h", "#pragma once\n")
        put("src/engine/core/Bad.cpp", '#include "engine/core/Base.h"\n\n'
                                       '#include "engine/ui/Up.h"\n')
        put("src/engine/core/Old.cpp", '#include "engine/ui/Up.h"\n')
        put("src/engine/core/Sneaky.cpp", '#include "../../game/Thing.h"\n')
        put("src/engine/ui/Up.h", '#include "engine/core/Base.h"\n#include <vector>\n')
        put("src/game/Thing.h", '#include "engine/ui/Up.h"\n#include "engine/core/Base.h"\n')
        put("src/stray/Lost.cpp", "\n")
        put("tests/engine/ui/UpTest.cpp", '#include "engine/ui/Up.h"\n#include "game/Thing.h"\n')
        errors = check(root, os.path.join(root, "src/layers.txt"))
    expected = [
        "src/engine/core/Bad.cpp:3:", "src/engine/core/Sneaky.cpp:1:",
        "tests/engine/ui/UpTest.cpp:2:", "src/stray: a folder with sources",
        "src/layers.txt:5: pending src/engine/core/Gone.cpp",
    ]
    missing = [e for e in expected if not any(x.startswith(e) for x in errors)]
    extra = [x for x in errors if not any(x.startswith(e) for e in expected)]
    rule_named = any("engine/core may not include engine/ui" in x for x in errors)
    if missing or extra or not rule_named:
        print("check_layers self-test FAILED", file=sys.stderr)
        for e in missing:
            print(f"  not reported: {e}", file=sys.stderr)
        for e in extra:
            print(f"  reported wrongly: {e}", file=sys.stderr)
        if not rule_named:
            print("  the message does not name the rule", file=sys.stderr)
        return 1
    print("check_layers self-test: every fault found, nothing else")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--stamp")
    ap.add_argument("--self-test", action="store_true")
    a = ap.parse_args()
    if a.self_test:
        return self_test()
    errors = check(a.root, os.path.join(a.root, "src", "layers.txt"))
    if errors:
        print("layering: an include reaches up (rules in src/layers.txt, picture in "
              "src/README.md):", file=sys.stderr)
        for e in errors:
            print("  " + e, file=sys.stderr)
        return 1
    if a.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(a.stamp)), exist_ok=True)
        with open(a.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
