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
  gtest_discover_tests(fonedit_e2e_tests DISCOVERY_TIMEOUT 60)
endif()

include(cmake/sdl_tests.cmake)
