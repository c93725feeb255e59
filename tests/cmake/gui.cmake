# The settings dialog end to end on a private X server (tests/gui/): the
# FLTK module on Linux (label gui); on Windows vemora.exe with its Win32
# module under wine (label wine-gui), in a wine prefix of their own that
# the two wine-gui tests take turns with (each ends its wineserver, which
# belongs to its X server).
if(WIN32)
  set(VEMORA_WINE_GUI_PREFIX ${PROJECT_BINARY_DIR}/wineprefix-gui)
endif()
if(TARGET vemora AND TARGET vemora_gui AND NOT WIN32)
  add_test(NAME gui_dialog
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/gui_dialog_test.sh
            $<TARGET_FILE:vemora> $<TARGET_FILE:vemora_gui>
            ${PROJECT_BINARY_DIR}/tests/gui/dialog.png)
  set_tests_properties(gui_dialog PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 120)
elseif(TARGET vemora AND TARGET vemora_gui AND CMAKE_HOST_UNIX)
  add_test(NAME wine_gui_dialog
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/wine_dialog_test.sh
            $<TARGET_FILE:vemora> $<TARGET_FILE:vemora_gui> ${VEMORA_WINE_GUI_PREFIX}
            ${PROJECT_BINARY_DIR}/tests/gui/dialog-windows.png)
  set_tests_properties(wine_gui_dialog PROPERTIES LABELS wine-gui SKIP_RETURN_CODE 77 TIMEOUT 180
    RESOURCE_LOCK vemora_wine_gui)
endif()

# The host's registration files as the Windows release holds them, run with
# wine's command interpreter: the drawing files against vemora.exe started
# directly, the settings file's dialog closed with Esc (label wine-gui, in
# the same prefix).
if(WIN32 AND CMAKE_HOST_UNIX AND TARGET vemora_registration AND TARGET vemora_gui)
  add_test(NAME wine_registration
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/wine_registration_test.sh
            ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${VEMORA_WINE_GUI_PREFIX} ${PROJECT_SOURCE_DIR})
  set_tests_properties(wine_registration PROPERTIES LABELS wine-gui SKIP_RETURN_CODE 77 TIMEOUT 180
    RESOURCE_LOCK vemora_wine_gui)
endif()

# The binding conformance table against the dialog's module, on a private X
# server: one ctest test that runs the whole table (gtest filters work on
# the executable itself, with DISPLAY set). Linux: the FLTK module (label
# gui); Windows: the Win32 module under wine (label wine-gui).
if(TARGET vemora_gui)
  add_executable(ui_module_conformance
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/module/module_conformance_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/conformance/ConformanceTable.cpp)
  target_include_directories(ui_module_conformance PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui)
  target_link_libraries(ui_module_conformance PRIVATE vemora_ui vemora_platform GTest::gtest_main)
  target_compile_definitions(ui_module_conformance PRIVATE
    VEMORA_GUI_MODULE_PATH="${VEMORA_TEST_PATH_PREFIX}$<TARGET_FILE:vemora_gui>")
  add_dependencies(ui_module_conformance vemora_gui)
  vemora_warnings(ui_module_conformance)
  if(NOT WIN32)
    add_test(NAME gui_conformance
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/run_under_xvfb.sh
              $<TARGET_FILE:ui_module_conformance>)
    set_tests_properties(gui_conformance PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 300)
  elseif(CMAKE_HOST_UNIX)
    add_test(NAME wine_gui_conformance
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/gui/run_under_wine.sh ${VEMORA_WINE_GUI_PREFIX}
              $<TARGET_FILE:ui_module_conformance>)
    set_tests_properties(wine_gui_conformance PROPERTIES LABELS wine-gui SKIP_RETURN_CODE 77
      TIMEOUT 300 RESOURCE_LOCK vemora_wine_gui)
  endif()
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
