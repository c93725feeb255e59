# The libraries' package (cmake/sdk.cmake) as other plug-ins get it, by
# tests/sdk/sdk_test.sh: the component sdk installed into a fresh prefix in
# the build folder; no installed file naming the checkout or the build
# folder; each installed header compiling on its own, with the language
# level its library states (C++17 for the exchange library, C++20 for the
# multi-line library); the sample plug-ins built against the prefix with
# find_package and run (under wine in the Windows build): plugin-sample on
# the basic example, plugin-offset on the examples beside "vemora 2"; and,
# in the Linux build, the repository taken in with add_subdirectory with the
# test and toolkit packages hidden.
if(VEMORA_INSTALL AND CMAKE_HOST_UNIX)
  set(sdk_script ${CMAKE_CURRENT_SOURCE_DIR}/sdk/sdk_test.sh)
  set(sdk_work ${PROJECT_BINARY_DIR}/sdk-test)
  set(sdk_prefix ${sdk_work}/prefix)
  set(sdk_expected ${CMAKE_CURRENT_SOURCE_DIR}/data/sdk/plugin-sample-basic.txt)
  set(sdk_host_file ${PROJECT_SOURCE_DIR}/examples/basic/JWC_TEMP.TXT)

  add_test(NAME sdk_install
    COMMAND bash ${sdk_script} install ${PROJECT_BINARY_DIR} ${sdk_prefix} $<CONFIG>)
  set_tests_properties(sdk_install PROPERTIES FIXTURES_SETUP vemora_sdk)

  # The check of installed paths holds for the builds the archives are made
  # from. The sanitizers' instrumentation keeps each source's full name for
  # its reports, which the prefix maps do not reach; such builds are never
  # packed.
  set(sdk_paths_tests)
  if(NOT VEMORA_SANITIZE AND NOT VEMORA_FUZZ)
    add_test(NAME sdk_no_build_paths
      COMMAND bash ${sdk_script} paths ${sdk_prefix} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    list(APPEND sdk_paths_tests sdk_no_build_paths)
  endif()

  set(sdk_header_tests)
  foreach(lib_std exchange:c++17 multiline:c++20)
    string(REPLACE ":" ";" lib_std ${lib_std})
    list(GET lib_std 0 lib)
    list(GET lib_std 1 std)
    get_target_property(sdk_headers vemora_${lib} HEADER_SET)
    foreach(h ${sdk_headers})
      get_filename_component(name ${h} NAME)
      add_test(NAME sdk_header.${lib}.${name}
        COMMAND bash ${sdk_script} header ${sdk_prefix} ${lib}/${name} ${std} ${CMAKE_CXX_COMPILER})
      list(APPEND sdk_header_tests sdk_header.${lib}.${name})
    endforeach()
  endforeach()

  # The sample is built with this build's compiler (or its toolchain file)
  # and run through its emulator, if it has one.
  set(sdk_sample_args -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  if(CMAKE_TOOLCHAIN_FILE)
    set(sdk_sample_args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
  endif()
  # Libraries built with the sanitizers need their run-time libraries.
  if(VEMORA_SANITIZE OR VEMORA_FUZZ)
    list(APPEND sdk_sample_args "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
  endif()
  set(sdk_build_tests)
  if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME sdk_sample
      COMMAND bash ${sdk_script} sample ${sdk_prefix} ${sdk_work}/sample ${sdk_expected}
              ${sdk_host_file} ${sdk_sample_args} -- ${CMAKE_CROSSCOMPILING_EMULATOR})
    list(APPEND sdk_build_tests sdk_sample)
    if(TARGET vemora)
      add_test(NAME sdk_offset
        COMMAND bash ${sdk_script} offset ${sdk_prefix} ${sdk_work}/offset $<TARGET_FILE:vemora>
                ${PROJECT_SOURCE_DIR}/examples ${sdk_sample_args} -- ${CMAKE_CROSSCOMPILING_EMULATOR})
      list(APPEND sdk_build_tests sdk_offset)
    endif()
  endif()

  # The multi-line library's example in the guide, built and run where this
  # build's programs run.
  if(NOT CMAKE_CROSSCOMPILING)
    set(sdk_guide_flags)
    if(VEMORA_SANITIZE OR VEMORA_FUZZ)
      set(sdk_guide_flags -fsanitize=address,undefined)
    endif()
    add_test(NAME sdk_guide_example
      COMMAND bash ${sdk_script} guide ${sdk_prefix} ${sdk_work}/guide ${CMAKE_CXX_COMPILER}
              ${sdk_guide_flags})
    list(APPEND sdk_build_tests sdk_guide_example)
  endif()

  set_tests_properties(${sdk_paths_tests} ${sdk_header_tests} ${sdk_build_tests} PROPERTIES
    FIXTURES_REQUIRED vemora_sdk)

  if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME sdk_subproject
      COMMAND bash ${sdk_script} subproject ${PROJECT_SOURCE_DIR} ${sdk_work}/subproject
              ${sdk_expected} ${sdk_host_file} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
    list(APPEND sdk_build_tests sdk_subproject)
  endif()
  set_tests_properties(sdk_install ${sdk_paths_tests} ${sdk_header_tests} ${sdk_build_tests}
    PROPERTIES LABELS sdk TIMEOUT 600)
endif()
