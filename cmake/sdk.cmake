# The libraries for other plug-ins (docs/library.md): the exchange library
# and the multi-line library.
#
# In this build, and when the repository is added to another project, they
# are the targets Vemora::exchange and Vemora::multiline. Installed
# (component sdk), they are one CMake package: the public headers
# (include/exchange/, include/multiline/), the static libraries, and
# lib/cmake/Vemora/ with VemoraConfig.cmake, its version file and the
# exported targets, so that a plug-in writes
#   find_package(Vemora CONFIG REQUIRED)
#   target_link_libraries(my-plugin PRIVATE Vemora::exchange Vemora::multiline)
# The libraries beneath the exchange library (util, utf, platform) are
# exported as well, as link dependencies only; none of their headers is
# installed. The multi-line library links none of them.
#
#   cmake --install <build> --component sdk --prefix <prefix>
#
# The target sdk_archive packs the same files, with the guide and the sample
# plug-ins, into <build>/package/vemora-sdk-VERSION-SYSTEM.tar.gz (.zip for
# Windows), beside the programs' package.

add_library(Vemora::exchange ALIAS vemora_exchange)
add_library(Vemora::multiline ALIAS vemora_multiline)

set(vemora_sdk_libraries vemora_exchange vemora_multiline vemora_util vemora_utf vemora_platform)
set_target_properties(vemora_exchange PROPERTIES EXPORT_NAME exchange)
set_target_properties(vemora_multiline PROPERTIES EXPORT_NAME multiline)
set_target_properties(vemora_util PROPERTIES EXPORT_NAME util)
set_target_properties(vemora_utf PROPERTIES EXPORT_NAME utf)
set_target_properties(vemora_platform PROPERTIES EXPORT_NAME platform)

# The installed libraries must not carry the paths of this checkout or its
# build folder (in debug information, or wherever a file name is compiled
# in): they name the sources relative to the repository instead. The build
# folder's rule comes last, as it may lie inside the sources.
foreach(lib ${vemora_sdk_libraries})
  target_compile_options(${lib} PRIVATE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endforeach()

if(NOT VEMORA_INSTALL)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Where the build also installs the programs, those are what a plain
# `cmake --install` (and cpack's package of the programs) installs; the
# package is then installed on request, as the component sdk. A build of
# the library alone installs the package by default.
if(TARGET vemora)
  set(vemora_sdk_optional EXCLUDE_FROM_ALL)
else()
  set(vemora_sdk_optional)
endif()

set(vemora_sdk_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vemora)

# Installed, the header file set gives the include folder to CMake 3.23 and
# later only; older versions take it from here.
foreach(lib vemora_exchange vemora_multiline)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(TARGETS ${vemora_sdk_libraries} EXPORT VemoraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk ${vemora_sdk_optional}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT sdk ${vemora_sdk_optional})
install(EXPORT VemoraTargets NAMESPACE Vemora:: DESTINATION ${vemora_sdk_cmake_dir}
  COMPONENT sdk ${vemora_sdk_optional})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VemoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/sdk/VemoraConfig.cmake
  INSTALL_DESTINATION ${vemora_sdk_cmake_dir}
  NO_SET_AND_CHECK_MACRO NO_CHECK_REQUIRED_COMPONENTS_MACRO)
# Versions of one major number are compatible. A package built for the other
# word size (x64 and x86 from Windows, say) is refused by the version file.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/sdk/VemoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/sdk/VemoraConfig.cmake
              ${PROJECT_BINARY_DIR}/sdk/VemoraConfigVersion.cmake
  DESTINATION ${vemora_sdk_cmake_dir} COMPONENT sdk ${vemora_sdk_optional})

# The guide and the sample plug-ins.
install(FILES docs/library.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT sdk ${vemora_sdk_optional})
install(DIRECTORY examples/plugin-sample examples/plugin-offset DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT sdk ${vemora_sdk_optional})

# The archive: the component installed into a folder of the archive's name,
# then packed.
if(WIN32)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(vemora_sdk_system windows-x64)
  else()
    set(vemora_sdk_system windows-x86)
  endif()
  set(vemora_sdk_pack cf)
  set(vemora_sdk_format zip)
  set(vemora_sdk_extension zip)
else()
  set(vemora_sdk_system linux-${CMAKE_SYSTEM_PROCESSOR})
  set(vemora_sdk_pack cfz)
  set(vemora_sdk_format gnutar)
  set(vemora_sdk_extension tar.gz)
endif()
set(vemora_sdk_name vemora-sdk-${PROJECT_VERSION}-${vemora_sdk_system})
set(vemora_sdk_stage ${PROJECT_BINARY_DIR}/sdk/stage)
add_custom_target(sdk_archive
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${vemora_sdk_stage}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component sdk
          --prefix ${vemora_sdk_stage}/${vemora_sdk_name} --config $<CONFIG>
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E chdir ${vemora_sdk_stage}
          ${CMAKE_COMMAND} -E tar ${vemora_sdk_pack} ${PROJECT_BINARY_DIR}/package/${vemora_sdk_name}.${vemora_sdk_extension}
          --format=${vemora_sdk_format} ${vemora_sdk_name}
  COMMENT "Packing ${vemora_sdk_name}.${vemora_sdk_extension}"
  VERBATIM)
add_dependencies(sdk_archive ${vemora_sdk_libraries})
