#!/usr/bin/env bash
# The library's package as another plug-in's author gets it (tests/cmake/sdk.cmake):
#
#   sdk_test.sh install BUILD PREFIX CONFIG
#       the component sdk of BUILD installed into PREFIX, emptied first
#   sdk_test.sh paths PREFIX DIR...
#       no installed file mentions any DIR (the checkout, the build folder)
#   sdk_test.sh header PREFIX HEADER CXX [FLAG...]
#       the installed header compiles on its own, included twice, as C++17
#   sdk_test.sh sample PREFIX WORK EXPECTED HOSTFILE [CMAKE-ARG...] [-- RUNNER...]
#       the sample plug-in built in WORK with find_package against PREFIX,
#       run on a copy of HOSTFILE (through RUNNER, e.g. wine), its answer
#       compared with EXPECTED
#   sdk_test.sh archive ARCHIVE WORK [CMAKE-ARG...]
#       an SDK archive unpacked in WORK as its user does, and the sample
#       plug-in it holds built against it (scripts/test-windows.sh)
#   sdk_test.sh subproject SOURCE WORK EXPECTED HOSTFILE [CMAKE-ARG...]
#       a consumer that adds SOURCE with add_subdirectory, with GoogleTest,
#       benchmark, FLTK and everything else under /usr hidden from CMake;
#       it checks that only the library came along, builds the sample
#       plug-in and runs it as above
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Builds the project in $1 into $2 with the arguments after them.
configure_and_build() {
  local src=$1 dir=$2
  shift 2
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" || fail "configuring $src"
  cmake --build "$dir" || fail "building $src"
}

# Runs the program $1 (with the runner after it) on a copy of $hostfile in a
# folder of its own, as the host would, and compares the answer.
run_plugin() {
  local exe=$1
  shift
  local run
  run=$(mktemp -d "${TMPDIR:-/tmp}/vemora-sdk-run.XXXXXX")
  trap 'rm -rf "$run"' RETURN
  cp "$exe" "$run/"
  cp "$hostfile" "$run/JWC_TEMP.TXT"
  "$@" "$run/$(basename "$exe")" </dev/null || fail "the plug-in ended with status $?"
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
    prefix=$1 header=$2 cxx=$3
    shift 3
    printf '#include "exchange/%s"\n#include "exchange/%s"\n' "$header" "$header" |
      "$cxx" "$@" -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only \
        -I "$prefix/include" -x c++ - || fail "exchange/$header does not compile on its own"
    echo "exchange/$header compiles on its own"
    ;;
  sample)
    prefix=$(realpath "$1") work=$(realpath -m "$2") expected=$3 hostfile=$4
    shift 4
    split_runner "$@"
    # Built from the copy in the package, as its user builds it.
    rm -rf "$work"
    configure_and_build "$prefix/share/doc/Vemora/plugin-sample" "$work" \
      -DCMAKE_PREFIX_PATH="$prefix" -DVemora_DIR="$prefix/lib/cmake/Vemora" "${cmake_args[@]}"
    exe=$work/plugin-sample
    [ -f "$exe" ] || exe=$exe.exe
    [ -f "$exe" ] || fail "no plug-in was built"
    run_plugin "$exe" "${runner[@]}"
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
    configure_and_build "$sdk/share/doc/Vemora/plugin-sample" "$work/sample" \
      -DCMAKE_PREFIX_PATH="$sdk" -DVemora_DIR="$sdk/lib/cmake/Vemora" "$@"
    ls "$work"/sample/plugin-sample* >/dev/null 2>&1 || fail "no plug-in was built"
    echo "the sample plug-in builds against $archive"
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
    run_plugin "$work/plugin-sample"
    ;;
  *)
    echo "usage: $0 install|paths|header|sample|archive|subproject ..." >&2
    exit 2
    ;;
esac
