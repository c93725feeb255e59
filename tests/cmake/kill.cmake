# Kill tests (tests/kill/): drawing mode and the settings save killed with
# SIGKILL at random moments. A short run with a fixed seed here;
# VEMORA_KILLS=600 in the environment makes the long one. POSIX with /proc.
if(TARGET vemora AND TARGET vemora_app AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(Python3 COMPONENTS Interpreter)
  add_executable(settings_saver ${CMAKE_CURRENT_SOURCE_DIR}/kill/settings_saver.cpp)
  target_link_libraries(settings_saver PRIVATE vemora_app)
  vemora_warnings(settings_saver)
  if(Python3_Interpreter_FOUND)
    add_test(NAME kill_drawing
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/kill/kill_test.py drawing
              --vemora $<TARGET_FILE:vemora> --kills 40 --seed 1)
    add_test(NAME kill_settings
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/kill/kill_test.py settings
              --saver $<TARGET_FILE:settings_saver> --kills 40 --seed 1)
    set_tests_properties(kill_drawing kill_settings PROPERTIES LABELS kill TIMEOUT 600)
  endif()
endif()
