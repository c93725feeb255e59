# The settings dialog end to end on a private X server (tests/gui/).
if(TARGET vemora AND TARGET vemora_gui)
  add_test(NAME gui_dialog
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/gui_dialog_test.sh
            $<TARGET_FILE:vemora> $<TARGET_FILE:vemora_gui>
            ${PROJECT_BINARY_DIR}/tests/gui/dialog.png)
  set_tests_properties(gui_dialog PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
