# The Windows build (MinGW-w64 cross compilers, see cmake/toolchains/ and
# docs/windows-build.md). Included from the top-level CMakeLists.txt before
# the folders are added; everything Windows-only in the build is here or in
# an if(WIN32) block of the folder it concerns.
if(NOT MINGW)
  message(FATAL_ERROR "The Windows build is made with MinGW-w64 "
                      "(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake)")
endif()

# The version resources of the executables (cmake/version.rc.in).
enable_language(RC)

# Release builds (the zips) optimise as the Linux build does, at -O2: the
# numbers are the same either way (no contraction, no fast math), and GCC 12
# at -O3 warns falsely about string copies in the tests.
string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# The dialog module is ui/win32's vemora-gui.dll. Not on Windows: the
# benchmarks (Google Benchmark has no cross-built package).
set(VEMORA_BUILD_BENCH OFF)

if(VEMORA_BUILD_TESTS)
  # GoogleTest from the sources Debian's googletest package installs, built
  # with the cross compiler. A config file in the redirect folder makes the
  # tests' find_package(GTest) take these targets (GTest::gtest,
  # GTest::gmock, GTest::gtest_main) instead of the Linux libraries.
  set(VEMORA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
      "GoogleTest sources for the Windows build (Debian package googletest)")
  if(NOT EXISTS ${VEMORA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${VEMORA_GOOGLETEST_SOURCE_DIR}: "
                        "install the googletest package (scripts/setup.sh)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${VEMORA_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake
       "# The Windows build's GoogleTest targets come from cmake/windows.cmake.\n")

  # Listing the tests means running each test program under wine. At build
  # time that would start wine for every link; at test time the wineserver
  # that scripts/test-windows.sh keeps alive is already there.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

  # The tests find their data, the sources and the programs by the absolute
  # paths of this build. Cross-built on a POSIX system and run under wine,
  # those paths are reached through drive Z:, which wine maps to the root of
  # the file system; a path without a drive would be taken on the current
  # drive, which the tests change.
  if(CMAKE_HOST_UNIX)
    set(VEMORA_TEST_PATH_PREFIX "Z:")
  endif()
endif()

# The executables defined in dir and below it.
function(vemora_windows_executables dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vemora_windows_executables(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Set once every target exists (the folders add them after this file).
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vemora_windows_finish)
function(vemora_windows_finish)
  # Standard streams in binary mode, as on POSIX systems (see the file).
  # GoogleTest's own folder has no executables, as its tests and samples
  # are off.
  # The test programs on GoogleTest's main also start its watcher thread of
  # the main thread before their tests, so that no test leaves it starting
  # as the program exits (see the file).
  vemora_windows_executables(${PROJECT_SOURCE_DIR} executables)
  foreach(t ${executables})
    target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/BinaryStdio.cpp)
    get_target_property(libs ${t} LINK_LIBRARIES)
    if("GTest::gtest_main" IN_LIST libs)
      target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/win32/GoogleTestThreads.cpp)
    endif()
  endforeach()
endfunction()

# A version resource for a shipped executable: name and description as the
# file's properties show them, the project's version.
function(vemora_windows_version_resource target description)
  set(VEMORA_RC_NAME ${target})
  set(VEMORA_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
