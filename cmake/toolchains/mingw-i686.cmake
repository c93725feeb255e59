# Cross-build for 32-bit Windows:
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-i686.cmake
# Compile and link only: this machine's wine runs 64-bit programs only, so
# no emulator is set and the tests are built but not run.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VEMORA_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# The 32-bit compiler defaults to x87 arithmetic, whose 80-bit intermediates
# round doubles differently from x86_64. SSE2 arithmetic gives the same
# results as the 64-bit build (every processor that runs the host has SSE2).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
