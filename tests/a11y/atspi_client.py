#!/usr/bin/python3
# The game as a screen reader finds it over AT-SPI: its main window's tree printed, the six
# value boxes found by name with their values, a notice's title and text read when it shows.
# Usage: atspi_client.py main   --pid PID --expect NAME... [--tree FILE] [--timeout S]
#        atspi_client.py values --pid PID --expect NAME... [--timeout S]
#        atspi_client.py notice --pid PID --title TITLE --expect TEXT [--timeout S]
# Each waits at most --timeout seconds for what it looks for; it ends 0 when found, 1 when
# not (saying what it saw last), 2 when the game never showed on the accessibility bus.
import argparse
import sys
import time

import pyatspi
from gi.repository import Atspi

# Marks that steer the direction of text, never read out: the game wraps a name in an
# isolate and opens a notice with a left-to-right mark.
BIDI_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u2066\u2067\u2068\u2069"))

VALUE_CAPTIONS = ["筋力", "型のよさ", "運", "疲れ", "的中本数", "的中率(%)"]


def plain(text):
    return (text or "").translate(BIDI_MARKS)


def text_of(node):
    try:
        return plain(node.queryText().getText(0, -1))
    except Exception:  # no text of its own
        return None


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a window closing while it is walked
        return []


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, depth=0):
    """Every node under `node`, depth first, with its depth; skips what is not showing."""
    yield node, depth
    for child in children(node):
        if child is not None and showing(child):
            yield from walk(child, depth + 1)


def line(node, depth):
    role = node.getRoleName()
    parts = [f"{'  ' * depth}[{role}] \"{plain(node.name)}\""]
    text = text_of(node)
    if text and text != plain(node.name) and role != "frame":
        parts.append(f"text=\"{text}\"")
    if node.description:
        parts.append(f"description=\"{plain(node.description)}\"")
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        parts.append("focused")
    return " ".join(parts)


def find_app(pid, deadline):
    def look():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app is not None and app.get_process_id() == pid:
                # Nothing kept between looks: every look asks the game afresh.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None
    return poll(deadline, look)


def windows(app):
    return [w for w in children(app) if w is not None and showing(w)]


def main_window(app):
    for w in windows(app):
        if w.getRoleName() == "frame" and any(
                plain(n.name).startswith("筋力") for n, _ in walk(w) if n.getRoleName() == "text"):
            return w
    return None


def value_boxes(window):
    """The text boxes named "<caption> <value>", by caption, with the text they show."""
    found = {}
    for node, _ in walk(window):
        if node.getRoleName() != "text":
            continue
        caption, _, value = plain(node.name).rpartition(" ")
        if caption in VALUE_CAPTIONS:
            found[caption] = (plain(node.name), value, text_of(node))
    return found


def poll(deadline, look):
    """look() every 0.3 s until it gives something or time runs out. A window that closes
    or changes while it is looked at is looked at again."""
    while time.monotonic() < deadline:
        try:
            found = look()
        except Exception:  # GLib errors of an object gone meanwhile
            found = None
        if found:
            return found
        time.sleep(0.3)
    return None


def check_values(app, expected, deadline, tree_out=None):
    seen = {}

    def look():
        nonlocal seen
        window = main_window(app)
        if window is None:
            return None
        seen = value_boxes(window)
        names = [seen[c][0] for c in VALUE_CAPTIONS if c in seen]
        # A box reads as its caption and the value it shows, and that is the expected one
        # (or one of those given as "運 50|運 60").
        if len(names) == len(expected) and all(n in e.split("|") for n, e in zip(names, expected)) \
                and all(seen[c][1] == seen[c][2] for c in VALUE_CAPTIONS):
            return "\n".join(line(n, d) for n, d in walk(window))
        return None

    tree = poll(deadline, look)
    if not tree:
        print(f"atspi: the value boxes read {[v[0] for v in seen.values()]}, expected {expected}",
              file=sys.stderr)
        return 1
    print(tree)
    if tree_out:
        with open(tree_out, "w", encoding="utf-8") as f:
            f.write(tree + "\n")
    for c in VALUE_CAPTIONS:
        print(f"value box: name \"{seen[c][0]}\", text \"{seen[c][2]}\"")
    return 0


def check_notice(app, title, expected, deadline):
    seen = []

    def look():
        nonlocal seen
        for w in windows(app):
            if w.getRoleName() not in ("dialog", "alert"):
                continue
            texts = [t for n, _ in walk(w) for t in (plain(n.name), text_of(n)) if t]
            seen = [plain(w.name)] + texts
            if plain(w.name) == title and any(expected in t for t in texts):
                return [f"notice: [{w.getRoleName()}] \"{plain(w.name)}\""] + [line(n, d + 1) for n, d in walk(w)]
        return None

    shown = poll(deadline, look)
    if not shown:
        print(f"atspi: no notice \"{title}\" reading \"{expected}\"; last seen {seen}", file=sys.stderr)
        return 1
    print("\n".join(shown))
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["main", "values", "notice"])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--expect", nargs="+", required=True)
    parser.add_argument("--title", default="")
    parser.add_argument("--tree")
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    deadline = time.monotonic() + args.timeout
    app = find_app(args.pid, deadline)
    if app is None:
        print(f"atspi: no application with pid {args.pid} on the accessibility bus", file=sys.stderr)
        return 2
    if args.what == "notice":
        return check_notice(app, args.title, " ".join(args.expect), deadline)
    return check_values(app, args.expect, deadline, args.tree if args.what == "main" else None)


if __name__ == "__main__":
    sys.exit(main())
