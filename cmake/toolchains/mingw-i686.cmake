# Cross-build for 32-bit Windows:
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake
# Tests run under Debian's 32-bit wine (wine32), in a prefix that is a
# 32-bit Windows, through scripts/wine-run.sh (see docs/windows-build.md).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VEMORA_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# The 32-bit compiler defaults to x87 arithmetic, whose 80-bit intermediates
# round doubles differently from x86_64. SSE2 arithmetic gives the same
# results as the 64-bit build (every processor that runs the host has SSE2).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

get_filename_component(_vemora_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_vemora_root}/scripts/wine-run.sh --arch win32 --prefix ${CMAKE_BINARY_DIR}/wineprefix)
unset(_vemora_root)
