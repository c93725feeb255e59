# Two small modules for the tests of platform/SharedModule.h: one that loads,
# one that needs a function nothing defines.
if(TARGET platform_tests)
  add_library(platform_test_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/module/TestModule.cpp)
  add_library(platform_unresolved_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/module/UnresolvedModule.cpp)
  if(WIN32)
    # A DLL cannot be linked with a function left undefined: it imports the
    # function instead from a library that nobody builds, through an import
    # library made here, so that loading fails as the contract says. (A
    # library that is there but lacks the function fails on Windows too,
    # but wine loads the module anyway and leaves the import unresolved.)
    get_filename_component(vemora_mingw_bin ${CMAKE_CXX_COMPILER} DIRECTORY)
    find_program(VEMORA_DLLTOOL ${VEMORA_MINGW_TRIPLE}-dlltool HINTS ${vemora_mingw_bin} REQUIRED)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/nobody_defines.def)
    file(WRITE ${def} "EXPORTS\n  vemora_test_function_nobody_defines\n")
    set(implib ${CMAKE_CURRENT_BINARY_DIR}/libnobody_defines.a)
    add_custom_command(OUTPUT ${implib}
      COMMAND ${VEMORA_DLLTOOL} -D vemora-test-library-nobody-builds.dll -d ${def} -l ${implib}
      DEPENDS ${def} VERBATIM)
    add_custom_target(platform_nobody_defines_implib DEPENDS ${implib})
    add_dependencies(platform_unresolved_module platform_nobody_defines_implib)
    target_link_libraries(platform_unresolved_module PRIVATE ${implib})
  endif()
  add_dependencies(platform_tests platform_test_module platform_unresolved_module)
  target_compile_definitions(platform_tests PRIVATE
    VEMORA_TEST_MODULE_PATH="${P}$<TARGET_FILE:platform_test_module>"
    VEMORA_UNRESOLVED_MODULE_PATH="${P}$<TARGET_FILE:platform_unresolved_module>")
endif()
