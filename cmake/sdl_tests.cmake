# The window's tests. The window itself needs a display: under CTest they
# run inside xvfb-run where it is there, and skip without one.
find_program(XVFB_RUN xvfb-run)
# A silent sound device, so that the bell is exercised without a speaker.
set(SDL_TEST_ENV "SDL_AUDIODRIVER=dummy")
if(FONEDIT_SANITIZE)
  # The X, D-Bus and GL libraries that SDL loads keep allocations to the end
  # (some from modules already unloaded, so no suppression can name them);
  # our own code's leaks are caught by the headless suites.
  list(APPEND SDL_TEST_ENV "ASAN_OPTIONS=detect_leaks=0")
endif()

# fonedit_window_test(NAME TARGET): CTest runs TARGET as one test NAME,
# inside xvfb-run where it is there. One at a time: xvfb-run -a can pick
# the same display for two runs started together.
function(fonedit_window_test name target)
  if(XVFB_RUN)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${name} COMMAND ${target})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${SDL_TEST_ENV}" RESOURCE_LOCK xvfb)
endfunction()

# The window backend.
add_executable(fonedit_sdl_tests tests/platform_sdl/sdl_window_test.cpp)
target_include_directories(fonedit_sdl_tests PRIVATE tests)
target_link_libraries(fonedit_sdl_tests PRIVATE platform_sdl GTest::gtest GTest::gtest_main fonedit_warnings)
fonedit_window_test(sdl_window_tests fonedit_sdl_tests)

# The real editor in its window, its keys typed by xdotool, its title read
# back; without a display its tests skip (test_support and
# E2E_SUPPORT_SOURCES come from tests.cmake).
add_executable(fonedit_window_e2e_tests tests/e2e/window_e2e_test.cpp tests/e2e/screen_expect.cpp ${E2E_SUPPORT_SOURCES})
target_link_libraries(fonedit_window_e2e_tests PRIVATE test_support PNG::PNG GTest::gtest_main fonedit_warnings)
target_compile_definitions(fonedit_window_e2e_tests PRIVATE
  FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
  FONEDIT_OPEN_FAULT_LIBRARY="$<TARGET_FILE:fonedit_open_fault>")
add_dependencies(fonedit_window_e2e_tests fonedit fonedit_open_fault)
fonedit_window_test(window_e2e_tests fonedit_window_e2e_tests)
