#!/usr/bin/env bash
# Installs what is needed, builds, and runs drawing mode on the bundled
# example: a copy of examples/basic/ (the host's JWC_TEMP.TXT and a settings
# file vemora.dat) with the built vemora beside it, as the host would start
# it for a polyline ("vemora 2"). Prints the commands it wrote back and
# draws them, over the picked points, as a picture in the build folder; the
# example folder itself is left untouched.
#
# Only what it runs is installed and built, in a folder of its own
# (build-example/, or $VEMORA_EXAMPLE_BUILD_DIR): the program, its dialog
# module and jgtool; no tests, benchmarks or Windows tools. scripts/test.sh
# installs and builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --example
build_dir=${VEMORA_EXAMPLE_BUILD_DIR:-build-example}
# The code of the tested build (-O2, as scripts/build.sh's RelWithDebInfo)
# without its debug information, which would cost a sixth more compile time.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVEMORA_BUILD_TESTS=OFF -DVEMORA_BUILD_BENCH=OFF -DVEMORA_FUZZ=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target vemora jgtool

before=$(cd examples/basic && sha256sum -- * | sha256sum)
work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-example.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R examples/basic/. "$work/"
cp "$build_dir/app/vemora" "$work/vemora"

show() {  # a text file without its byte-order mark and CRs
  sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$1"
}

echo "== what the host handed over (JWC_TEMP.TXT)"
show "$work/JWC_TEMP.TXT"
echo
echo "== the table in use (settings file line 3): $(show "$work/vemora.dat" | sed -n 3p)"
echo
echo "== vemora 2"
"$work/vemora" 2
echo
echo "== the commands written back into JWC_TEMP.TXT"
show "$work/JWC_TEMP.TXT"

cmp -s examples/basic/JWC_TEMP.TXT "$work/JWC_TEMP.TXT" && {
  echo "error: JWC_TEMP.TXT was not rewritten" >&2
  exit 1
}
echo
echo "== the picture: jgtool preview of the result over the picked points"
preview="$build_dir/example-preview"
"$build_dir/tools/jgtool" preview "$work/JWC_TEMP.TXT" --base examples/basic/JWC_TEMP.TXT \
  -o "$preview.svg" --png "$preview.png"
echo "The picture is $preview.png (and $preview.svg): the offset lines in their"
echo "colours, line types and widths over the picked polyline, thin and grey, its points numbered."

after=$(cd examples/basic && sha256sum -- * | sha256sum)
if [ "$before" != "$after" ]; then
  echo "error: examples/basic changed" >&2
  exit 1
fi
echo
echo "(ran in a copy; examples/basic is unchanged)"
