# Two small modules for the tests of platform/SharedModule.h: one that loads,
# one that needs a function nothing defines.
if(TARGET platform_tests)
  add_library(platform_test_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/module/TestModule.cpp)
  add_library(platform_unresolved_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/module/UnresolvedModule.cpp)
  add_dependencies(platform_tests platform_test_module platform_unresolved_module)
  target_compile_definitions(platform_tests PRIVATE
    VEMORA_TEST_MODULE_PATH="$<TARGET_FILE:platform_test_module>"
    VEMORA_UNRESOLVED_MODULE_PATH="$<TARGET_FILE:platform_unresolved_module>")
endif()
