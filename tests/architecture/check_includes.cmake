# The include rules of a library folder, checked on its sources as they
# stand (tests/cmake/architecture.cmake):
#
#   cmake -DFOLDER=<library folder> -DNAME=<library> [-DALLOWED=<header>;...]
#         -P check_includes.cmake
#
# Every .h and .cpp file under FOLDER may include
#   - headers of the C++ standard library, by their bare names (<vector>);
#     no system, toolkit or C header (<windows.h>, <FL/Fl.H>, <math.h>),
#   - the library's own public headers ("NAME/...") and headers beside the
#     including file ("Local.h"),
#   - the headers listed in ALLOWED, from the sources only: a public header
#     (under FOLDER/include/) includes nothing but the library's own and
#     the standard library, so that it compiles where the library is
#     installed without the rest of the repository.
# Each include that breaks a rule is printed as "<file>: includes <header>";
# the script fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT FOLDER OR NOT NAME)
  message(FATAL_ERROR "usage: cmake -DFOLDER=<dir> -DNAME=<library> [-DALLOWED=...] -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()
get_filename_component(FOLDER "${FOLDER}" ABSOLUTE)
if(NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "no folder ${FOLDER}")
endif()

file(GLOB_RECURSE files RELATIVE "${FOLDER}" "${FOLDER}/*.h" "${FOLDER}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no .h or .cpp file under ${FOLDER}")
endif()

set(broken 0)
set(checked 0)
foreach(file ${files})
  set(public FALSE)
  if(file MATCHES "^include/")
    set(public TRUE)
  endif()
  get_filename_component(dir "${FOLDER}/${file}" DIRECTORY)
  file(STRINGS "${FOLDER}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    math(EXPR checked "${checked} + 1")
    set(why "")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(header "<${CMAKE_MATCH_1}>")
      if(NOT CMAKE_MATCH_1 MATCHES "^[a-z_]+$")
        set(why "not a header of the C++ standard library")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(name "${CMAKE_MATCH_1}")
      set(header "\"${name}\"")
      if(name MATCHES "^${NAME}/[^/]+$" AND EXISTS "${FOLDER}/include/${name}")
        # the library's own public header
      elseif(NOT name MATCHES "/" AND EXISTS "${dir}/${name}")
        # a header beside the including file
      elseif(name IN_LIST ALLOWED)
        if(public)
          set(why "a public header may include only ${NAME}/ and the standard library")
        endif()
      else()
        set(why "not a header of ${NAME}/ or one it may use (the standard library")
        foreach(a ${ALLOWED})
          string(APPEND why ", ${a}")
        endforeach()
        string(APPEND why ")")
      endif()
    else()
      string(STRIP "${line}" header)
      set(why "an include the check cannot read")
    endif()
    if(why)
      message("${NAME}/${file}: includes ${header}: ${why}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} of ${checked} includes in ${count} files of ${NAME}/ break its include rules")
endif()
message("${checked} includes in ${count} files of ${NAME}/ keep its include rules")
