# Layer targets. Each layer is a folder: its sources are picked up from there, so adding a file
# needs no edit here.

function(_rokuvane_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    # The program's modules (rokuvane_module) hold copies of the layers they link.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${name} PUBLIC rokuvane_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE rokuvane_options ${ARGN})
  endif()
endfunction()

function(_rokuvane_sources out dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A layer of plain C++: no Qt is found or linked.
function(rokuvane_plain_layer name dirs)
  _rokuvane_sources(sources "${dirs}")
  _rokuvane_library(${name} "${sources}" ${ARGN})
endfunction()

# A layer of Qt windows. Qt Print Support and Qt Help are linked only by the layers that use them,
# so that the program links neither (see rokuvane_module).
function(rokuvane_qt_layer name dirs)
  _rokuvane_sources(sources "${dirs}")
  _rokuvane_library(${name} "${sources}" ${ARGN} Qt6::Widgets)
endfunction()

# A part of the program that its windows load when first used (ui/toolkit/program_module.h): the
# module file `file_name` beside the executables, made of the sources in `dir` with its own
# copies of the layers it links. Nothing of those copies is exported, so the module's calls stay
# inside it, and nothing may be left undefined.
function(rokuvane_module name file_name dir)
  _rokuvane_sources(sources "${dir}")
  add_library(${name} MODULE ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name} SUFFIX ".so"
                                           LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()

# A Qt layer without windows: it paints and prints (QtGui, QtPrintSupport) and links no widgets
# of its own, though QtPrintSupport itself loads QtWidgets.
function(rokuvane_qt_printing_layer name dirs)
  _rokuvane_sources(sources "${dirs}")
  _rokuvane_library(${name} "${sources}" ${ARGN} Qt6::Gui Qt6::PrintSupport)
endfunction()

# One GoogleTest executable per layer; it links only that layer and what lies below it. A layer
# without tests of its own gets no executable.
function(rokuvane_gtest name dir)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT tests)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(${name} ${tests} ${support})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ROKUVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             ROKUVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Qt Test: one executable per test file, run offscreen, with the scripted operator.
function(rokuvane_qttest dir)
  rokuvane_qttest_without_operator(${dir} ${ARGN} rokuvane_test_operator)
endfunction()

# The same for a Qt layer below the windows, which asks the operator nothing: its tests link
# neither the toolkit nor the scripted operator.
function(rokuvane_qttest_without_operator dir)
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

# The Qt tests of `dir` run only once the targets named after it are built (the modules their
# windows load).
function(rokuvane_qttest_needs dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    add_dependencies(qt_${stem} ${ARGN})
  endforeach()
endfunction()
