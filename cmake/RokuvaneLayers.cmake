# Layer targets. Sources are picked up from the layer's folder, so adding a file needs no edit
# here. In src/reports, the window and Qt printer files (f*.cpp, qt_*.cpp) form the Qt layer
# rokuvane_reports; the other files are the plain report bodies of rokuvane_print.

function(_rokuvane_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC rokuvane_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE rokuvane_options ${ARGN})
  endif()
endfunction()

function(rokuvane_plain_layer name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(dir STREQUAL "src/reports")
      list(FILTER found EXCLUDE REGEX "/(f|qt_)[^/]*\\.cpp$")
    endif()
    list(APPEND sources ${found})
  endforeach()
  _rokuvane_library(${name} "${sources}" ${ARGN})
endfunction()

function(rokuvane_qt_layer name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(dir STREQUAL "src/reports")
      list(FILTER found INCLUDE REGEX "/(f|qt_)[^/]*\\.cpp$")
    endif()
    list(APPEND sources ${found})
  endforeach()
  _rokuvane_library(${name} "${sources}" ${ARGN} Qt6::Widgets Qt6::PrintSupport)
endfunction()

# One GoogleTest executable per layer; it links only that layer and what lies below it.
function(rokuvane_gtest name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ROKUVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             ROKUVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Qt Test: one executable per test file, run offscreen.
function(rokuvane_qttest dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    set(target qt_${stem})
    add_executable(${target} ${source})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARGN} Qt6::Test)
    target_compile_definitions(${target} PRIVATE ROKUVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 ROKUVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
