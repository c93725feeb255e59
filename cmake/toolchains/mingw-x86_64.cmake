# Cross-build for 64-bit Windows:
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake
# Tests run under wine64 through scripts/wine-run.sh (see docs/windows-build.md).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEMORA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

get_filename_component(_vemora_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_vemora_root}/scripts/wine-run.sh --arch win64 --prefix ${CMAKE_BINARY_DIR}/wineprefix)
unset(_vemora_root)
