# Synthetic host temp files for the reader and re-send benchmarks.
add_executable(gen_tempfile ${CMAKE_CURRENT_SOURCE_DIR}/gen_tempfile.cpp)
vemora_warnings(gen_tempfile)
