#!/usr/bin/env bash
# Makes the pictures in docs/pictures/: for each example folder, runs
# "vemora 2" on a copy of it (as the host would) and draws the commands it
# wrote back over the picked points with jgtool preview. Needs a build
# (scripts/build.sh); the example folders are left untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEMORA_BUILD_DIR:-build}
mkdir -p docs/pictures

for example in basic offset-pair closed sharp-corner wall; do
  work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-picture.XXXXXX")
  cp -R "examples/$example/." "$work/"
  cp "$build_dir/app/vemora" "$work/vemora"
  "$work/vemora" 2
  "$build_dir/tools/jgtool" preview "$work/JWC_TEMP.TXT" --base "examples/$example/JWC_TEMP.TXT" \
    -o "$work/preview.svg" --png "docs/pictures/$example.png"
  rm -rf "$work"
done
