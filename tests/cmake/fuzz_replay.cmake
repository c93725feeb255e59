# Every fuzz target's corpus (fuzz/corpus/<target>/) replayed through the
# target's entry by a plain executable, <target>_replay: any compiler, no
# libFuzzer; in a sanitizer build the sanitizers check each input.
include(${PROJECT_SOURCE_DIR}/fuzz/targets.cmake)
foreach(src ${VEMORA_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name}_replay ${src} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  vemora_fuzz_target_needs(${name}_replay ${name})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz)
endforeach()
