# Test registration helpers. One GoogleTest executable per folder; one Qt Quick
# Test process per tst_*.qml file; tests that need a window system run under
# tests/tools/with-display, which starts and stops its own Xvfb and window manager.

if(ORVO_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

set(ORVO_WITH_DISPLAY ${CMAKE_SOURCE_DIR}/tests/tools/with-display)

# orvo_add_gtest(<target> SOURCES ... [LIBRARIES ...] [LABELS ...] [DISPLAY])
# Builds one GoogleTest executable and registers each of its tests with CTest,
# so a parallel ctest run spreads them over the cores.
function(orvo_add_gtest target)
  if(NOT ORVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  # gtest_main supplies main() only to executables that have none of their own.
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_DISPLAY)
    # CTest runs (and lists) the tests through the emulator, each under its own display.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${ORVO_WITH_DISPLAY})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${target}."
    NO_PRETTY_VALUES
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 120)
endfunction()

# orvo_add_qml_test(<file> [LABELS ...]): runs one tst_*.qml in its own process
# through the project's Quick Test runner, under its own display.
function(orvo_add_qml_test file)
  if(NOT ORVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  get_filename_component(name ${file} NAME_WE)
  get_filename_component(abs ${file} ABSOLUTE)
  add_test(NAME qml.${name}
    COMMAND ${ORVO_WITH_DISPLAY} $<TARGET_FILE:orvo-qml-test-runner> -input ${abs})
  set_tests_properties(qml.${name} PROPERTIES LABELS "qml;${ARG_LABELS}" TIMEOUT 120
    ENVIRONMENT "QT_QUICK_CONTROLS_HOVER_ENABLED=1")
endfunction()
