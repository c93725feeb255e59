#!/usr/bin/env bash
# The library's package as another plug-in's author gets it (tests/cmake/sdk.cmake):
#
#   sdk_test.sh install BUILD PREFIX CONFIG
#       the component sdk of BUILD installed into PREFIX, emptied first
#   sdk_test.sh paths PREFIX DIR...
#       no installed file mentions any DIR (the checkout, the build folder)
#   sdk_test.sh header PREFIX HEADER STANDARD CXX [FLAG...]
#       the installed header (exchange/JGaibu.h, say) compiles on its own,
#       included twice, with -std=STANDARD (c++17, c++20)
#   sdk_test.sh sample PREFIX WORK EXPECTED HOSTFILE [CMAKE-ARG...] [-- RUNNER...]
#       the sample plug-in built in WORK with find_package against PREFIX,
#       run on a copy of HOSTFILE (through RUNNER, e.g. wine), its answer
#       compared with EXPECTED
#   sdk_test.sh offset PREFIX WORK VEMORA EXAMPLES [CMAKE-ARG...] [-- RUNNER...]
#       the offset sample plug-in built in WORK likewise, and run on the
#       examples' host files beside VEMORA (the program) run as "vemora 2"
#       with a table of that one row: the two answers must be the same bytes
#   sdk_test.sh guide PREFIX WORK CXX [FLAG...]
#       the multi-line library's example in the installed guide compiled in
#       WORK against PREFIX, run, and what it prints compared with the
#       output the guide shows after it
#   sdk_test.sh archive ARCHIVE WORK [CMAKE-ARG...]
#       an SDK archive unpacked in WORK as its user does, and the sample
#       plug-ins it holds built against it (scripts/test-windows.sh)
#   sdk_test.sh subproject SOURCE WORK EXPECTED HOSTFILE [CMAKE-ARG...]
#       a consumer that adds SOURCE with add_subdirectory, with GoogleTest,
#       benchmark, FLTK and everything else under /usr hidden from CMake;
#       it checks that only the libraries came along, builds the sample
#       plug-ins and runs the first as above
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Builds the project in $1 into $2 with the arguments after them.
configure_and_build() {
  local src=$1 dir=$2
  shift 2
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" || fail "configuring $src"
  cmake --build "$dir" || fail "building $src"
}

# Copies the program $1 and the host's file $2 into the folder $3, as the
# host has them, and runs it there with the arguments after them, through
# the runner in the array runner (if any).
run_beside() {
  local exe=$1 host=$2 dir=$3
  shift 3
  cp "$exe" "$dir/"
  cp "$host" "$dir/JWC_TEMP.TXT"
  "${runner[@]}" "$dir/$(basename "$exe")" "$@" </dev/null ||
    fail "$(basename "$exe") $* ended with status $?"
}

# Runs the program $1 (with the runner after it) on a copy of $hostfile in a
# folder of its own, as the host would, and compares the answer.
run_plugin() {
  local exe=$1
  shift
  local run runner=("$@")
  run=$(mktemp -d "${TMPDIR:-/tmp}/vemora-sdk-run.XXXXXX")
  trap 'rm -rf "$run"' RETURN
  run_beside "$exe" "$hostfile" "$run"
  if ! cmp "$expected" "$run/JWC_TEMP.TXT"; then
    echo "answer written:" >&2
    od -c "$run/JWC_TEMP.TXT" | head -20 >&2
    fail "the answer differs from $expected"
  fi
  echo "the answer is $expected"
}

# The arguments of a runner after "--", in the array runner.
split_runner() {
  cmake_args=()
  runner=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  if [ $# -gt 0 ]; then shift; runner=("$@"); fi
}

# The built program $2 in the build folder $1 (with .exe for Windows).
built_program() {
  local exe=$1/$2
  [ -f "$exe" ] || exe=$exe.exe
  [ -f "$exe" ] || fail "no $2 was built"
  echo "$exe"
}

# A settings file ($1; docs/settings-file.md) whose table in use, table 1,
# has one row switched on: distance $2 and radius $3 in drawing units, in the
# host's current colour, line type and width. Everything else keeps its
# default, and without the options block every option is off.
write_one_row_settings() {
  local file=$1 dist=$2 rad=$3 t use d r
  {
    printf '\xef\xbb\xbf'
    printf '%s\r\n' 50 50 1
    for t in $(seq 20); do
      if [ "$t" = 1 ]; then use=1 d=$dist r=$rad; else use=0 d=0 r=0; fi
      printf '\r\n'                                  # the comment
      printf '%s\r\n' "$use" 0 0 0 0 0 0 0 0 0     # Use
      printf '%s\r\n' "$d" 0 0 0 0 0 0 0 0 0       # Dist
      printf '%s\r\n' "$r" 0 0 0 0 0 0 0 0 0       # Rad
      printf '%s\r\n' 0 0 0 0 0 0 0 0 0 0          # PaperF
      printf '%s\r\n' 0 0 0 0 0 0 0 0 0 0          # ColIdx
      printf '%s\r\n' 0 0 0 0 0 0 0 0 0 0          # LtpIdx
      printf '%s\r\n' -1 -1 -1 -1 -1 -1 -1 -1 -1 -1  # LineWid
    done
  } >"$file"
}

# The line commands ("x1 y1 x2 y2") and arc commands ("ci ...") in answer $1.
count_lines_and_arcs() {
  grep -acE $'^(-?[0-9.][0-9.eE+-]*( -?[0-9.][0-9.eE+-]*){3}\r?$|ci )' "$1" || true
}

# The offset comparison: an example under examples/, a distance, a radius,
# and whether the row draws anything there (curved-wall gives one point).
offset_cases=(
  "basic 5 10 some"
  "offset-pair -8 10 some"
  "closed 6 4 some"
  "closed -6.5 4 some"
  "sharp-corner 12 5 some"
  "wall 20 0 some"
  "wall -2.5 7.25 some"
  "curved-wall 10 5 none"
)

what=${1:-}
shift || true
case "$what" in
  install)
    build=$1 prefix=$2 config=$3
    rm -rf "$prefix"
    cmake --install "$build" --component sdk --prefix "$prefix" --config "$config"
    find "$prefix" -type f | sort
    ;;
  paths)
    prefix=$1
    shift
    found=0
    for dir in "$@"; do
      for form in "$dir" "$(realpath "$dir")"; do
        if grep -rlF -e "$form" "$prefix"; then
          echo "^ these mention $form" >&2
          found=1
        fi
      done
    done
    [ "$found" = 0 ] || fail "installed files name folders of the build"
    echo "no installed file names $*"
    ;;
  header)
    prefix=$1 header=$2 standard=$3 cxx=$4
    shift 4
    printf '#include "%s"\n#include "%s"\n' "$header" "$header" |
      "$cxx" "$@" -std="$standard" -Wall -Wextra -Wpedantic -Werror -fsyntax-only \
        -I "$prefix/include" -x c++ - || fail "$header does not compile on its own as $standard"
    echo "$header compiles on its own as $standard"
    ;;
  sample)
    prefix=$(realpath "$1") work=$(realpath -m "$2") expected=$3 hostfile=$4
    shift 4
    split_runner "$@"
    # Built from the copy in the package, as its user builds it.
    rm -rf "$work"
    configure_and_build "$prefix/share/doc/Vemora/plugin-sample" "$work" \
      -DCMAKE_PREFIX_PATH="$prefix" -DVemora_DIR="$prefix/lib/cmake/Vemora" "${cmake_args[@]}"
    run_plugin "$(built_program "$work" plugin-sample)" "${runner[@]}"
    ;;
  offset)
    prefix=$(realpath "$1") work=$(realpath -m "$2") vemora=$(realpath "$3") examples=$4
    shift 4
    split_runner "$@"
    rm -rf "$work"
    configure_and_build "$prefix/share/doc/Vemora/plugin-offset" "$work" \
      -DCMAKE_PREFIX_PATH="$prefix" -DVemora_DIR="$prefix/lib/cmake/Vemora" "${cmake_args[@]}"
    exe=$(built_program "$work" plugin-offset)
    settings_name=$(basename "$vemora")
    settings_name=${settings_name%.exe}.dat
    for c in "${offset_cases[@]}"; do
      read -r example dist rad drawn <<<"$c"
      host=$examples/$example/JWC_TEMP.TXT
      run=$work/run/$example$dist
      rm -rf "$run"
      mkdir -p "$run/vemora" "$run/plugin"
      write_one_row_settings "$run/vemora/$settings_name" "$dist" "$rad"
      run_beside "$vemora" "$host" "$run/vemora" 2
      run_beside "$exe" "$host" "$run/plugin" "$dist" "$rad"
      n=$(count_lines_and_arcs "$run/vemora/JWC_TEMP.TXT")
      case "$drawn" in
        some) [ "$n" -gt 0 ] || fail "$example, $dist, $rad: vemora 2 drew nothing" ;;
        none) [ "$n" -eq 0 ] || fail "$example, $dist, $rad: vemora 2 drew $n lines and arcs" ;;
      esac
      cmp "$run/vemora/JWC_TEMP.TXT" "$run/plugin/JWC_TEMP.TXT" ||
        fail "$example, distance $dist, radius $rad: plugin-offset differs from vemora 2 (in $run)"
      echo "$example, distance $dist, radius $rad: the same answer as vemora 2 ($n lines and arcs)"
    done
    # Arguments it cannot use: a message, status 2, and "nothing to draw" in
    # place of the host's file.
    run=$work/run/unusable
    mkdir -p "$run"
    cp "$exe" "$examples/basic/JWC_TEMP.TXT" "$run/"
    status=0
    "${runner[@]}" "$run/$(basename "$exe")" 5 </dev/null 2>"$run/stderr" || status=$?
    [ "$status" = 2 ] || fail "plugin-offset with one argument ended with status $status, not 2"
    grep -q "usage: plugin-offset DISTANCE RADIUS" "$run/stderr" ||
      fail "plugin-offset with one argument said nothing of its usage"
    [ "$(sed $'1s/^\xef\xbb\xbf//; s/\r$//' "$run/JWC_TEMP.TXT")" = hq ] ||
      fail "plugin-offset with one argument did not answer hq"
    echo "plugin-offset with one argument says how it is used and answers hq"
    ;;
  guide)
    prefix=$(realpath "$1") work=$(realpath -m "$2") cxx=$3
    shift 3
    guide=$prefix/share/doc/Vemora/library.md
    rm -rf "$work"
    mkdir -p "$work"
    # The first cpp block after the marker, and the text block after that.
    block() {
      awk -v kind="$1" '/The SDK tests compile this example/ { found = 1 }
        found && !open && $0 == "```" kind { open = 1; next }
        open && $0 == "```" { exit }
        open { print }' "$guide"
    }
    block cpp >"$work/example.cpp"
    block text >"$work/expected.txt"
    [ -s "$work/example.cpp" ] && [ -s "$work/expected.txt" ] || fail "no example in $guide"
    "$cxx" "$@" -std=c++20 -Wall -Wextra -Wpedantic -Werror -I "$prefix/include" \
      "$work/example.cpp" "$prefix/lib/libvemora_multiline.a" -o "$work/example" ||
      fail "the guide's example does not build"
    "$work/example" >"$work/printed.txt" || fail "the guide's example ended with status $?"
    diff -u "$work/expected.txt" "$work/printed.txt" ||
      fail "the guide's example prints other than the guide shows"
    echo "the guide's example builds and prints what the guide shows"
    ;;
  archive)
    archive=$(realpath "$1") work=$(realpath -m "$2")
    shift 2
    rm -rf "$work"
    mkdir -p "$work/unpacked"
    (cd "$work/unpacked" && cmake -E tar xf "$archive") || fail "unpacking $archive"
    # One folder named as the archive.
    name=$(basename "$archive")
    name=${name%.zip}
    name=${name%.tar.gz}
    sdk="$work/unpacked/$name"
    [ -f "$sdk/lib/cmake/Vemora/VemoraConfig.cmake" ] || fail "$archive: no $name/lib/cmake/Vemora/VemoraConfig.cmake"
    [ -f "$sdk/include/exchange/JGaibu.h" ] || fail "$archive: no $name/include/exchange/JGaibu.h"
    [ -f "$sdk/share/doc/Vemora/library.md" ] || fail "$archive: no guide"
    [ -f "$sdk/include/multiline/MultiLine.h" ] || fail "$archive: no $name/include/multiline/MultiLine.h"
    for sample in plugin-sample plugin-offset; do
      configure_and_build "$sdk/share/doc/Vemora/$sample" "$work/$sample" \
        -DCMAKE_PREFIX_PATH="$sdk" -DVemora_DIR="$sdk/lib/cmake/Vemora" "$@"
      built_program "$work/$sample" "$sample" >/dev/null
      echo "the sample plug-in $sample builds against $archive"
    done
    ;;
  subproject)
    source=$1 work=$(realpath -m "$2") expected=$3 hostfile=$4
    shift 4
    here=$(cd "$(dirname "$0")" && pwd)
    hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_FLTK=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
            "-DCMAKE_IGNORE_PREFIX_PATH=/usr;/usr/local")
    configure_and_build "$here/subproject" "$work" -DVEMORA_SOURCE="$source" "${hidden[@]}" "$@"
    built_program "$work" plugin-offset >/dev/null
    run_plugin "$work/plugin-sample"
    ;;
  *)
    echo "usage: $0 install|paths|header|sample|offset|guide|archive|subproject ..." >&2
    exit 2
    ;;
esac
