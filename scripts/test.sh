#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the regular suite,
# the core, store and window suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the end-to-end run of the real program under Xvfb, the same
# program as a screen reader finds it over AT-SPI, and lintian on the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset default
cmake --build --preset default
ctest --preset default

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

bash scripts/e2e.sh build/default
bash scripts/a11y-e2e.sh build/default

(cd build/default && cpack -G DEB >/dev/null)
lintian --fail-on error,warning build/default/zanmato_*.deb
