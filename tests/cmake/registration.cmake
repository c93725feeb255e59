# The host's registration files as they ship (cmake/registration.cmake):
# their bytes, directives and the program call, on every system.
if(TARGET vemora_registration)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME registration_files
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/registration/check_registration_files.py
              ${VEMORA_REGISTRATION_DIR} ${PROJECT_SOURCE_DIR}/app/win32/registration)
    set_tests_properties(registration_files PROPERTIES LABELS registration TIMEOUT 30)
  else()
    message(WARNING "python3 is missing: the registration files are not checked (scripts/setup.sh installs it)")
  endif()
endif()
