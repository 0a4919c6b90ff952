#!/usr/bin/env bash
# Makes the HEIF photo of the text extraction tests with ImageMagick and libheif's encoder.
# usage: tests/data/knowledge/make-heic.sh (from the repository root)
set -euo pipefail
out=tests/data/knowledge
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 900x200 xc:white -font DejaVu-Sans -pointsize 48 -fill black \
    -annotate +30+120 'Carnet de voyage' "$work/texte.png"
heif-enc --quality 90 --output "$out/texte.heic" "$work/texte.png"
