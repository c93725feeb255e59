#!/usr/bin/env bash
# Makes the pictures in docs/pictures/: for each example folder, runs
# vemora on a copy of it (as the host would: "2" for the picked points,
# "3" for the picked lines and arcs) and draws the commands it wrote back
# with jgtool preview, over the picked points. The preview draws only the
# points of the host's file, so for "3" the host's own lines and arcs are
# put in front of the commands (in the host's colour and line type) to be
# drawn with them. Needs a build (scripts/build.sh); the example folders
# are left untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEMORA_BUILD_DIR:-build}
mkdir -p docs/pictures

for entry in basic:2 clean-corners:2 offset-pair:2 closed:2 sharp-corner:2 wall:2 curved-wall:3; do
  example=${entry%%:*}
  mode=${entry##*:}
  work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-picture.XXXXXX")
  cp -R "examples/$example/." "$work/"
  cp "$build_dir/app/vemora" "$work/vemora"
  "$work/vemora" "$mode"
  commands="$work/JWC_TEMP.TXT"
  if [ "$mode" = 3 ]; then
    commands="$work/picture.txt"
    # The answer's byte-order mark would stick to its first record.
    { cat "examples/$example/JWC_TEMP.TXT"; sed '1s/^\xEF\xBB\xBF//' "$work/JWC_TEMP.TXT"; } > "$commands"
  fi
  "$build_dir/tools/jgtool" preview "$commands" --base "examples/$example/JWC_TEMP.TXT" \
    -o "$work/preview.svg" --png "docs/pictures/$example.png"
  rm -rf "$work"
done
