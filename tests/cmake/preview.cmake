# The preview renderer is part of jgtool; its tests call it directly, so its
# sources are compiled into tools_tests as well.
if(TARGET tools_tests)
  target_sources(tools_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tools/Preview.cpp
    ${PROJECT_SOURCE_DIR}/tools/PreviewSvg.cpp)
endif()
