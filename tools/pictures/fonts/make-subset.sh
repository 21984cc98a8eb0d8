#!/usr/bin/env bash
# Cuts Klee One SemiBold (Debian's fonts-klee) down to the letters our pictures use:
# ASCII, kana, CJK and full-width punctuation. Needs pyftsubset (Debian's fonttools).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pyftsubset /usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf \
  --unicodes="U+0020-007E,U+00A9,U+3000-303F,U+3040-309F,U+30A0-30FF,U+FF01-FF5E" \
  --output-file="$here/KleeOne-SemiBold-kana.ttf"
