# Start-up of the whole program in drawing mode against a minimal program.
add_executable(minimal_hq ${CMAKE_CURRENT_SOURCE_DIR}/minimal_hq.cpp)
vemora_warnings(minimal_hq)
if(TARGET startup_bench AND TARGET vemora)
  add_dependencies(startup_bench vemora minimal_hq)
  target_compile_definitions(startup_bench PRIVATE
    VEMORA_EXE_PATH="$<TARGET_FILE:vemora>"
    MINIMAL_HQ_PATH="$<TARGET_FILE:minimal_hq>")
endif()
