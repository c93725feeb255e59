# The fuzz targets, fuzz/<name>_fuzz.cpp, and what each needs. Included by
# fuzz/CMakeLists.txt (the libFuzzer builds) and by
# tests/cmake/fuzz_replay.cmake (the replay of each target's corpus,
# fuzz/corpus/<name>_fuzz/, in the normal tests).
file(GLOB VEMORA_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp)

# Links target, built from the fuzz source of name, with what it tests.
function(vemora_fuzz_target_needs target name)
  set(libs vemora_exchange vemora_util vemora_platform)
  if(name STREQUAL "settings_fuzz" OR name STREQUAL "table_file_fuzz" OR
     name STREQUAL "entities_fuzz")
    list(PREPEND libs vemora_app)
  elseif(name STREQUAL "preview_fuzz")
    list(PREPEND libs vemora_preview)
  elseif(name STREQUAL "jgtool_args_fuzz")
    list(PREPEND libs jgtool_commands)
  endif()
  target_link_libraries(${target} PRIVATE ${libs})
  # Shared helpers are included as "tests/common/..." and "FuzzFolder.h".
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/fuzz)
  vemora_warnings(${target})
endfunction()
