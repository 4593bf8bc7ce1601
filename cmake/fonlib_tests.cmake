# fonlib's own tests: a gtest binary of its modules, plus checks that run
# the installed peers (FreeType, Unifont's tools) on what it writes.
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

file(GLOB FONLIB_TEST_SOURCES CONFIGURE_DEPENDS tests/fonlib/*.cpp)
add_executable(fonlib_tests ${FONLIB_TEST_SOURCES} tests/support/test_rig.cpp tests/support/files.cpp)
target_include_directories(fonlib_tests PRIVATE tests)
target_compile_options(fonlib_tests PRIVATE ${FONEDIT_WARNINGS})
target_link_libraries(fonlib_tests PRIVATE fonlib_lib GTest::gtest GTest::gtest_main)
target_compile_definitions(fonlib_tests PRIVATE
  FONLIB_BINARY="$<TARGET_FILE:fonlib>"
  FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
  FONEDIT_SAMPLE_DIR="${SAMPLE_FONT_DIR}"
  FONLIB_DEJAVU_MONO="${FONLIB_DEJAVU_MONO}"
  FONLIB_SUNGTI="${FONLIB_SUNGTI}"
  FONLIB_KAITI="${FONLIB_KAITI}"
  FONLIB_FANGSONG="${FONLIB_FANGSONG}")
add_dependencies(fonlib_tests fonlib)
gtest_discover_tests(fonlib_tests DISCOVERY_TIMEOUT 60)
