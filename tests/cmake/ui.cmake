# ui_tests also runs the binding conformance table, against the headless
# binding (tests/ui/ui_headless_test.cpp gives it the probe).
if(TARGET ui_tests)
  target_sources(ui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui/conformance/ConformanceTable.cpp)
  target_link_libraries(ui_tests PRIVATE vemora_ui_headless)
endif()

# The program's dialog tests drive the settings dialog through it too.
if(TARGET app_tests)
  target_link_libraries(app_tests PRIVATE vemora_ui_headless)
endif()
