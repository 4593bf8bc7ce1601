find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS
  tests/app/*.cpp tests/store/*.cpp tests/editor/*.cpp tests/ui/*.cpp tests/platform/*.cpp tests/support/*.cpp)
add_executable(fonedit_tests ${UNIT_TEST_SOURCES})
target_include_directories(fonedit_tests PRIVATE tests)
target_compile_options(fonedit_tests PRIVATE ${FONEDIT_WARNINGS})
target_link_libraries(fonedit_tests PRIVATE fonedit_core GTest::gtest GTest::gtest_main)
target_compile_definitions(fonedit_tests PRIVATE
  FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
  FONEDIT_SAMPLE_DIR="${CMAKE_BINARY_DIR}/sample-fonts")
gtest_discover_tests(fonedit_tests DISCOVERY_TIMEOUT 60)

file(GLOB_RECURSE E2E_TEST_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
if(E2E_TEST_SOURCES)
  add_executable(fonedit_e2e_tests ${E2E_TEST_SOURCES} ${SUPPORT_SOURCES})
  target_include_directories(fonedit_e2e_tests PRIVATE tests)
  target_compile_options(fonedit_e2e_tests PRIVATE ${FONEDIT_WARNINGS})
  target_link_libraries(fonedit_e2e_tests PRIVATE fonedit_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(fonedit_e2e_tests PRIVATE
    FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
    FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
    FONEDIT_SAMPLE_DIR="${CMAKE_BINARY_DIR}/sample-fonts")
  add_dependencies(fonedit_e2e_tests fonedit)
  # Preloaded into the editor by tests that need a file opening to fail.
  add_library(fonedit_open_fault SHARED tests/e2e_fault/open_fault.cpp)
  # Plain code even in a sanitized build: it only wraps open().
  target_compile_options(fonedit_open_fault PRIVATE ${FONEDIT_WARNINGS} -fno-sanitize=all)
  target_link_options(fonedit_open_fault PRIVATE -fno-sanitize=all)
  target_link_libraries(fonedit_open_fault PRIVATE ${CMAKE_DL_LIBS})
  target_include_directories(fonedit_open_fault PRIVATE tests)
  target_compile_definitions(fonedit_e2e_tests PRIVATE FONEDIT_OPEN_FAULT_LIBRARY="$<TARGET_FILE:fonedit_open_fault>")
  add_dependencies(fonedit_e2e_tests fonedit_open_fault)
  gtest_discover_tests(fonedit_e2e_tests DISCOVERY_TIMEOUT 60)
endif()

# Fault tests on real files, in process and through the real editor.
file(GLOB ROBUSTNESS_TEST_SOURCES CONFIGURE_DEPENDS tests/robustness/*.cpp)
if(ROBUSTNESS_TEST_SOURCES AND TARGET fonedit_e2e_tests)
  add_executable(fonedit_robustness_tests ${ROBUSTNESS_TEST_SOURCES} ${SUPPORT_SOURCES}
    tests/store/store_fixture.cpp tests/ui/ui_fixture.cpp tests/e2e/e2e_support.cpp tests/e2e/dialog_screen.cpp)
  target_include_directories(fonedit_robustness_tests PRIVATE tests)
  target_compile_options(fonedit_robustness_tests PRIVATE ${FONEDIT_WARNINGS})
  target_link_libraries(fonedit_robustness_tests PRIVATE fonedit_core PNG::PNG GTest::gtest GTest::gtest_main)
  target_compile_definitions(fonedit_robustness_tests PRIVATE
    FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
    FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
    FONEDIT_SAMPLE_DIR="${CMAKE_BINARY_DIR}/sample-fonts"
    FONEDIT_OPEN_FAULT_LIBRARY="$<TARGET_FILE:fonedit_open_fault>")
  # Preloaded by the device-error tests; plain code, it only wraps read(), write() and open().
  add_library(fonedit_device_error SHARED tests/robustness/preload/device_error.cpp)
  target_compile_options(fonedit_device_error PRIVATE ${FONEDIT_WARNINGS} -fno-sanitize=all)
  target_link_options(fonedit_device_error PRIVATE -fno-sanitize=all)
  target_link_libraries(fonedit_device_error PRIVATE ${CMAKE_DL_LIBS})
  target_include_directories(fonedit_device_error PRIVATE tests)
  # Preloaded by the kill and two-editor tests; counts and stops at file operations.
  add_library(fonedit_file_ops SHARED tests/robustness/preload/file_ops.cpp)
  target_compile_options(fonedit_file_ops PRIVATE ${FONEDIT_WARNINGS} -fno-sanitize=all)
  target_link_options(fonedit_file_ops PRIVATE -fno-sanitize=all)
  target_link_libraries(fonedit_file_ops PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(fonedit_robustness_tests PRIVATE
    FONEDIT_DEVICE_ERROR_LIBRARY="$<TARGET_FILE:fonedit_device_error>"
    FONEDIT_FILE_OPS_LIBRARY="$<TARGET_FILE:fonedit_file_ops>")
  add_dependencies(fonedit_robustness_tests fonedit fonedit_open_fault fonedit_device_error fonedit_file_ops)
  # Files the editor keeps when a signal ends it are imported back with fonlib.
  if(TARGET fonlib)
    target_compile_definitions(fonedit_robustness_tests PRIVATE FONLIB_BINARY="$<TARGET_FILE:fonlib>")
    add_dependencies(fonedit_robustness_tests fonlib)
  endif()
  gtest_discover_tests(fonedit_robustness_tests DISCOVERY_TIMEOUT 60)
endif()

# The sanitizer build must report leaks: a program that leaks on purpose.
if(FONEDIT_SANITIZE)
  add_executable(fonedit_leak_probe tests/robustness/probe/leak_probe.cpp)
  add_test(NAME leak_sanitizer_is_on COMMAND fonedit_leak_probe)
  set_tests_properties(leak_sanitizer_is_on PROPERTIES PASS_REGULAR_EXPRESSION "detected memory leaks")
endif()

include(cmake/sdl_tests.cmake)
