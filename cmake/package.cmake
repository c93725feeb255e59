# What the release holds (cmake --install) and cpack's packages of it:
#   Windows: vemora-VERSION-windows-x64.zip / -x86.zip
#   Linux:   vemora-VERSION-linux-x86_64.tar.gz
# scripts/build-windows.sh makes both zips; `cpack` in a Linux build folder
# makes the tar.gz. Every file sits at the top of the package folder, as the
# program wants them: its settings file and the host's temp file are looked
# for beside it.
install(TARGETS vemora jgtool RUNTIME DESTINATION .)
# The dialog's module goes beside the program: vemora-gui.so from ui/fltk on
# Linux; on Windows vemora-gui.dll, once its Win32 binding (ui/win32)
# defines the target vemora_gui.
if(TARGET vemora_gui)
  install(TARGETS vemora_gui LIBRARY DESTINATION . RUNTIME DESTINATION .)
endif()
# The host files to try the program on; the sample plug-ins' sources go
# into the libraries' package instead (cmake/sdk.cmake).
install(DIRECTORY examples/ DESTINATION examples
  PATTERN plugin-sample EXCLUDE PATTERN plugin-offset EXCLUDE)

if(WIN32)
  # The guide for Windows users, in Japanese and English: UTF-8 with a
  # byte-order mark (kept in the source) and CR LF line ends, so that
  # Notepad shows it right.
  set(VERSION ${PROJECT_VERSION})
  configure_file(docs/windows-guide.txt.in ${PROJECT_BINARY_DIR}/README-Windows.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README-Windows.txt DESTINATION .)
  # The registration files beside vemora.exe: the host's #cd makes their
  # folder the current one, where they call the program by its bare name.
  list(TRANSFORM VEMORA_REGISTRATION_NAMES PREPEND ${VEMORA_REGISTRATION_DIR}/
       OUTPUT_VARIABLE vemora_registration_files)
  install(FILES ${vemora_registration_files} DESTINATION .)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(vemora_package_system windows-x64)
  else()
    set(vemora_package_system windows-x86)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  install(FILES README.md DESTINATION .)
  set(vemora_package_system linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_PACKAGE_NAME vemora)
set(CPACK_PACKAGE_VENDOR "Vemora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vemora-${PROJECT_VERSION}-${vemora_package_system})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
