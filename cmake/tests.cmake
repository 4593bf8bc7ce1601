# The tests: GoogleTest programs run by CTest, each source named here.
find_package(GTest REQUIRED)
include(GoogleTest)

# The support of the editor's tests and benchmarks: files and temporary
# directories, Unifont, the one dot picture and screen-geometry table, the
# PNG reader, the test rig on the headless platform with the probe into its
# program, the library fixture and the pixel checks. (The format's and
# fonlib's tests compile the files they need of it, and link nothing of
# the editor.)
add_library(test_support STATIC
  tests/support/dot_picture.cpp
  tests/support/files.cpp
  tests/support/geometry.cpp
  tests/support/library_editor.cpp
  tests/support/odd_files.cpp
  tests/support/png_reader.cpp
  tests/support/screen_checks.cpp
  tests/support/test_rig.cpp
  tests/support/unifont.cpp)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_support PUBLIC app platform_headless GTest::gtest PNG::PNG PRIVATE fonedit_warnings)
target_compile_definitions(test_support PUBLIC
  FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
  FONEDIT_SAMPLE_DIR="${SAMPLE_FONT_DIR}")
add_dependencies(test_support sample_fonts)

# fonedit_test_program(NAME SOURCE...): a GoogleTest program of the
# editor over the headless platform, with Unifont and the sample libraries
# at hand; CTest runs each of its tests.
function(fonedit_test_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE test_support PNG::PNG GTest::gtest_main fonedit_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# ---- the format library alone

add_executable(format_tests
  tests/format/codes_test.cpp
  tests/format/hex_font_test.cpp
  tests/format/library_kinds_test.cpp
  tests/format/mono_bitmap_test.cpp
  tests/format/png_encoder_test.cpp
  tests/format/png_writer_test.cpp
  tests/support/files.cpp
  tests/support/png_reader.cpp
  tests/support/unifont.cpp)
target_include_directories(format_tests PRIVATE tests)
target_link_libraries(format_tests PRIVATE format PNG::PNG ZLIB::ZLIB GTest::gtest GTest::gtest_main fonedit_warnings)
target_compile_definitions(format_tests PRIVATE FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}")
gtest_discover_tests(format_tests DISCOVERY_TIMEOUT 60)

# ---- unit tests of the editor and its platform, in process

fonedit_test_program(fonedit_tests
  tests/app/command_frames_test.cpp
  tests/app/kept_label_model_test.cpp
  tests/app/command_line_test.cpp
  tests/app/editing_session_test.cpp
  tests/app/editor_loop_test.cpp
  tests/app/example_command_test.cpp
  tests/app/font_discovery_test.cpp
  tests/app/font_list_test.cpp
  tests/app/font_switch_test.cpp
  tests/app/glyph_moves_test.cpp
  tests/app/mouse_drawing_test.cpp
  tests/app/program_end_test.cpp
  tests/app/save_dialog_test.cpp
  tests/store/font_file_test.cpp
  tests/store/store_fixture.cpp
  tests/store/unsaved_glyph_test.cpp
  tests/editor/block_commands_test.cpp
  tests/editor/clipboard_edits_test.cpp
  tests/editor/cursor_commands_test.cpp
  tests/editor/dot_commands_test.cpp
  tests/editor/edit_history_test.cpp
  tests/editor/editing_fixture.cpp
  tests/editor/editor_model_test.cpp
  tests/editor/glyph_codes_test.cpp
  tests/editor/glyph_edits_test.cpp
  tests/editor/line_shifts_test.cpp
  tests/editor/shift_commands_test.cpp
  tests/editor/view_commands_test.cpp
  tests/ui/grid_band_order_test.cpp
  tests/ui/grid_view_test.cpp
  tests/ui/help_and_code_entry_test.cpp
  tests/ui/input_fields_test.cpp
  tests/ui/label_band_test.cpp
  tests/ui/screen_layout_test.cpp
  tests/ui/status_panel_test.cpp
  tests/ui/text_preview_test.cpp
  tests/ui/ui_fixture.cpp
  tests/ui/window_title_test.cpp
  tests/platform/break_keys_test.cpp
  tests/platform/display_surface_model_test.cpp
  tests/platform/display_surface_test.cpp
  tests/platform/dos_services_test.cpp
  tests/platform/end_signals_test.cpp
  tests/platform/key_script_stream_test.cpp
  tests/platform/key_script_test.cpp
  tests/platform/mouse_driver_test.cpp
  tests/platform/resident_system_test.cpp
  tests/platform/screenshot_test.cpp
  tests/platform/text_glyphs_test.cpp)

# ---- end-to-end tests: the real editor on key scripts

set(E2E_SUPPORT_SOURCES
  tests/e2e/dialog_screen.cpp
  tests/e2e/e2e_support.cpp)
fonedit_test_program(fonedit_e2e_tests
  tests/e2e/dialogs_e2e_test.cpp
  tests/e2e/editing_commands_e2e_test.cpp
  tests/e2e/editing_model.cpp
  tests/e2e/editing_plan.cpp
  tests/e2e/editing_session.cpp
  tests/e2e/editor_screen_e2e_test.cpp
  tests/e2e/goto_and_preview_e2e_test.cpp
  tests/e2e/key_script_e2e_test.cpp
  tests/e2e/save_e2e_test.cpp
  tests/e2e/screen_digests_e2e_test.cpp
  tests/e2e/screen_expect.cpp
  tests/e2e/startup_e2e_test.cpp
  tests/e2e/undo_e2e_test.cpp
  ${E2E_SUPPORT_SOURCES})
target_compile_definitions(fonedit_e2e_tests PRIVATE FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
  FONEDIT_E2E_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/e2e/data"
  FONEDIT_E2E_SCREENS_DIR="${PROJECT_SOURCE_DIR}/tests/e2e/screens"
  FONEDIT_README="${PROJECT_SOURCE_DIR}/README.md"
  FONEDIT_SCREEN_MISMATCH_DIR="${PROJECT_BINARY_DIR}/screen-mismatches")
add_dependencies(fonedit_e2e_tests fonedit)

# fonedit_preload(NAME SOURCE): a library preloaded into the editor (or
# fonlib) by tests that need a system call to fail or stop. Plain code even
# in a sanitized build: it only wraps a few calls.
function(fonedit_preload name source)
  add_library(${name} SHARED ${source})
  target_compile_options(${name} PRIVATE -fno-sanitize=all)
  target_link_options(${name} PRIVATE -fno-sanitize=all)
  target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS} fonedit_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# Tests that need a file opening to fail.
fonedit_preload(fonedit_open_fault tests/e2e_fault/open_fault.cpp)
target_compile_definitions(fonedit_e2e_tests PRIVATE FONEDIT_OPEN_FAULT_LIBRARY="$<TARGET_FILE:fonedit_open_fault>")
add_dependencies(fonedit_e2e_tests fonedit_open_fault)

# ---- fault tests on real files, in process and through the real editor

fonedit_test_program(fonedit_robustness_tests
  tests/robustness/chs16_lengths_test.cpp
  tests/robustness/device_error_e2e_test.cpp
  tests/robustness/disk_and_directory_e2e_test.cpp
  tests/robustness/file_faults_test.cpp
  tests/robustness/file_guard.cpp
  tests/robustness/huge_libraries_test.cpp
  tests/robustness/kill_e2e_test.cpp
  tests/robustness/lock_wait_e2e_test.cpp
  tests/robustness/odd_files_test.cpp
  tests/robustness/signals_e2e_test.cpp
  tests/robustness/two_editors_e2e_test.cpp
  tests/robustness/two_editors_test.cpp
  tests/store/store_fixture.cpp
  ${E2E_SUPPORT_SOURCES})
# Read and write failures of one named file; counts of and stops at file operations.
fonedit_preload(fonedit_device_error tests/robustness/preload/device_error.cpp)
fonedit_preload(fonedit_file_ops tests/robustness/preload/file_ops.cpp)
target_compile_definitions(fonedit_robustness_tests PRIVATE
  FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
  FONEDIT_OPEN_FAULT_LIBRARY="$<TARGET_FILE:fonedit_open_fault>"
  FONEDIT_DEVICE_ERROR_LIBRARY="$<TARGET_FILE:fonedit_device_error>"
  FONEDIT_FILE_OPS_LIBRARY="$<TARGET_FILE:fonedit_file_ops>"
  # Files the editor keeps when a signal ends it are imported back with fonlib.
  FONLIB_BINARY="$<TARGET_FILE:fonlib>")
add_dependencies(fonedit_robustness_tests fonedit fonlib fonedit_open_fault fonedit_device_error fonedit_file_ops)

# The sanitizer build must report leaks: a program that leaks on purpose.
if(FONEDIT_SANITIZE)
  add_executable(fonedit_leak_probe tests/robustness/probe/leak_probe.cpp)
  target_link_libraries(fonedit_leak_probe PRIVATE fonedit_warnings)
  add_test(NAME leak_sanitizer_is_on COMMAND fonedit_leak_probe)
  set_tests_properties(leak_sanitizer_is_on PROPERTIES PASS_REGULAR_EXPRESSION "detected memory leaks")
endif()

include(cmake/fonlib_tests.cmake)
include(cmake/sdl_tests.cmake)
include(cmake/checks.cmake)
