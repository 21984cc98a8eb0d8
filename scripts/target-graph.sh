#!/usr/bin/env bash
# Prints the README's target graph (a mermaid block body) from a configured build: our own
# targets and what each links, and the programs and library built for the game to start or
# load, which no link shows.
# Usage: scripts/target-graph.sh [build folder]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
dot=$(mktemp -d)
trap 'rm -rf "$dot"' EXIT
cmake --graphviz="$dot/targets.dot" "$build" >/dev/null
python3 - "$dot/targets.dot" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
edges = {(names[a], names[b]) for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text)}
edges = {(a, b) for a, b in edges if a.startswith("zanmato") and b.startswith("zanmato")}
edges |= {("zanmato", "zanmato-movie"), ("zanmato", "zanmato-music"), ("zanmato_screens", "zanmato_records")}
node = lambda t: f'{t.replace("-", "_")}["{t}"]'
print("graph TD")
for a, b in sorted(edges):
    print(f"  {node(a)} --> {node(b)}")
PY
