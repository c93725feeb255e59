# The child program of the Windows process tests (tests/platform/win32/).
if(WIN32 AND TARGET platform_tests)
  add_executable(platform_echo_args ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/echo/EchoArgs.cpp)
  target_link_libraries(platform_echo_args PRIVATE vemora_entry vemora_utf)
  vemora_warnings(platform_echo_args)
  add_dependencies(platform_tests platform_echo_args)
  target_compile_definitions(platform_tests PRIVATE
    VEMORA_ECHO_ARGS_PATH="${P}$<TARGET_FILE:platform_echo_args>")
endif()
