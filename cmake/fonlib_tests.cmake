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

# Preloaded into fonlib by the interrupt tests; plain code even in a
# sanitized build, it only wraps rename() and pwrite().
add_library(fonlib_signal_at_call SHARED tests/fonlib/preload/signal_at_call.cpp)
target_compile_options(fonlib_signal_at_call PRIVATE ${FONEDIT_WARNINGS} -fno-sanitize=all)
target_link_options(fonlib_signal_at_call PRIVATE -fno-sanitize=all)
target_link_libraries(fonlib_signal_at_call PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(fonlib_tests fonlib_signal_at_call)
target_compile_definitions(fonlib_tests PRIVATE
  FONLIB_SIGNAL_AT_CALL_LIBRARY="$<TARGET_FILE:fonlib_signal_at_call>"
  FONEDIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(fonlib_tests DISCOVERY_TIMEOUT 60)
