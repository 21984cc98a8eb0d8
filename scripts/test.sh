#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the regular suite,
# the core suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# end-to-end run of the real program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset default
cmake --build --preset default
ctest --preset default

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

if [ -x scripts/e2e.sh ]; then
  bash scripts/e2e.sh build/default
fi
