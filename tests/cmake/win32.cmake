# The child program of the Windows process tests (tests/platform/win32/).
if(WIN32 AND TARGET platform_tests)
  add_executable(platform_echo_args ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/echo/EchoArgs.cpp)
  target_link_libraries(platform_echo_args PRIVATE vemora_entry vemora_utf)
  vemora_warnings(platform_echo_args)
  add_dependencies(platform_tests platform_echo_args)
  target_compile_definitions(platform_tests PRIVATE
    VEMORA_ECHO_ARGS_PATH="${P}$<TARGET_FILE:platform_echo_args>")
endif()

# The scripted tests that start wine themselves (the dialog tests of
# tests/gui/) make and use a prefix of the build's kind: a 32-bit Windows
# for the i686 build (scripts/wine-run.sh reads WINEARCH).
if(WIN32 AND CMAKE_HOST_UNIX)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VEMORA_WINE_ARCH win32)
  else()
    set(VEMORA_WINE_ARCH win64)
  endif()
  get_property(vemora_script_tests DIRECTORY PROPERTY TESTS)
  foreach(t ${vemora_script_tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT WINEARCH=${VEMORA_WINE_ARCH})
  endforeach()
endif()
