# The host's registration files, one per run mode (app/win32/registration/):
# the host lists them in its external-transformation command by their first
# line and runs the one the user picks. They are kept as readable UTF-8
# (*.bat.in) and written here as the host and its command interpreter read
# them: code page 932 (iconv, which fails on a character the code page
# lacks) and CR LF line ends, into <build>/registration/. The Windows
# release puts them beside vemora.exe (cmake/package.cmake); every build
# makes them, so that the tests check the bytes on every system.
set(VEMORA_REGISTRATION_NAMES
  vemora_polyline.bat vemora_line.bat vemora_along.bat vemora_settings.bat)
set(VEMORA_REGISTRATION_DIR ${PROJECT_BINARY_DIR}/registration)
find_program(VEMORA_ICONV iconv REQUIRED)

set(vemora_registration_files)
foreach(name ${VEMORA_REGISTRATION_NAMES})
  set(src ${PROJECT_SOURCE_DIR}/app/win32/registration/${name}.in)
  set(crlf ${PROJECT_BINARY_DIR}/registration-utf8/${name})
  set(out ${VEMORA_REGISTRATION_DIR}/${name})
  # CR LF first, still UTF-8 (they hold no @NAME@ to substitute; the test
  # compares the result with the source).
  configure_file(${src} ${crlf} @ONLY NEWLINE_STYLE CRLF)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEMORA_REGISTRATION_DIR}
    COMMAND ${VEMORA_ICONV} -f UTF-8 -t CP932 -o ${out} ${crlf}
    DEPENDS ${crlf}
    COMMENT "Registration file ${name} (code page 932)"
    VERBATIM)
  list(APPEND vemora_registration_files ${out})
endforeach()
add_custom_target(vemora_registration ALL DEPENDS ${vemora_registration_files})
# Building the program (as scripts/build-windows.sh does for the release)
# makes them too.
add_dependencies(vemora vemora_registration)
