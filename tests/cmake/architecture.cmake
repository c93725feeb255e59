# The multi-line library's include rules (tests/architecture/check_includes.cmake):
# it includes nothing of exchange/, platform/, ui/ or app/, no system or
# toolkit header, and of util/ only the shared tolerances, from its sources;
# its public headers include only each other and the standard library. The
# second test runs the check on a folder that breaks each rule once and
# expects every one of them to be named.
set(include_check ${CMAKE_CURRENT_SOURCE_DIR}/architecture/check_includes.cmake)
add_test(NAME multiline_includes
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/multiline -DNAME=multiline
          -DALLOWED=util/Tolerances.h -P ${include_check})
add_test(NAME multiline_includes_rejects
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}/data/architecture/bad-multiline
          -DNAME=multiline -DALLOWED=util/Tolerances.h -P ${include_check})
set(rejected
  "include/multiline/Shape.h: includes \"util/Tolerances.h\": a public header"
  "src/Shape.cpp: includes <FL/Fl.H>:" "src/Shape.cpp: includes <windows.h>:"
  "src/Shape.cpp: includes \"app/DrawingMode.h\":" "src/Shape.cpp: includes \"exchange/JGaibu.h\":"
  "src/Shape.cpp: includes \"platform/TextFile.h\":" "src/Shape.cpp: includes \"ui/Controls.h\":"
  "7 of 13 includes in 3 files of multiline/ break its include rules")
list(JOIN rejected ".*" rejected)
set_tests_properties(multiline_includes_rejects PROPERTIES PASS_REGULAR_EXPRESSION "${rejected}")
set_tests_properties(multiline_includes multiline_includes_rejects PROPERTIES LABELS multiline)
