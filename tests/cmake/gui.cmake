# The settings dialog end to end on a private X server (tests/gui/).
if(TARGET vemora AND TARGET vemora_gui)
  add_test(NAME gui_dialog
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/gui_dialog_test.sh
            $<TARGET_FILE:vemora> $<TARGET_FILE:vemora_gui>
            ${PROJECT_BINARY_DIR}/tests/gui/dialog.png)
  set_tests_properties(gui_dialog PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# The binding conformance table against the FLTK module, on a private X
# server: one ctest test that runs the whole table (gtest filters work on
# the executable itself, with DISPLAY set).
if(TARGET vemora_gui)
  add_executable(ui_module_conformance
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/module/module_conformance_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/conformance/ConformanceTable.cpp)
  target_include_directories(ui_module_conformance PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui)
  target_link_libraries(ui_module_conformance PRIVATE vemora_ui vemora_platform GTest::gtest_main)
  target_compile_definitions(ui_module_conformance PRIVATE
    VEMORA_GUI_MODULE_PATH="$<TARGET_FILE:vemora_gui>")
  add_dependencies(ui_module_conformance vemora_gui)
  vemora_warnings(ui_module_conformance)
  add_test(NAME gui_conformance
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/run_under_xvfb.sh
            $<TARGET_FILE:ui_module_conformance>)
  set_tests_properties(gui_conformance PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# In sanitizer builds the leak checker passes over what the system's font
# library caches for the life of the process (tests/gui/lsan.supp).
if(VEMORA_SANITIZE OR VEMORA_FUZZ)
  foreach(t gui_dialog gui_conformance)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/gui/lsan.supp:print_suppressions=0")
    endif()
  endforeach()
endif()
