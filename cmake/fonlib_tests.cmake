# fonlib's own tests: a gtest binary of its modules, plus checks that run
# the installed peers (FreeType, Unifont's tools) on what it writes.
# LVGL's converter, which scripts/install-deps.sh installs from npm into .tools/npm.
find_program(LV_FONT_CONV_PROGRAM lv_font_conv HINTS ${CMAKE_SOURCE_DIR}/.tools/npm/node_modules/.bin)
set(FONLIB_LV_FONT_CONV "")
if(LV_FONT_CONV_PROGRAM)
  set(FONLIB_LV_FONT_CONV "${LV_FONT_CONV_PROGRAM}")
endif()

add_executable(fonlib_tests
  tests/fonlib/bdf_rows_test.cpp
  tests/fonlib/build_controls_test.cpp
  tests/fonlib/build_faces_test.cpp
  tests/fonlib/build_test.cpp
  tests/fonlib/c_export_test.cpp
  tests/fonlib/c_lookup_bounds_test.cpp
  tests/fonlib/errors_test.cpp
  tests/fonlib/export_bounds_test.cpp
  tests/fonlib/firmware_c_test.cpp
  tests/fonlib/font_decoders.cpp
  tests/fonlib/fonlib_support.cpp
  tests/fonlib/fontforge_test.cpp
  tests/fonlib/gf_reader.cpp
  tests/fonlib/glyph_set_test.cpp
  tests/fonlib/guide_examples_test.cpp
  tests/fonlib/hbf_export_test.cpp
  tests/fonlib/ft_reader.cpp
  tests/fonlib/import_test.cpp
  tests/fonlib/index_export_test.cpp
  tests/fonlib/info_test.cpp
  tests/fonlib/interrupt_test.cpp
  tests/fonlib/lvgl_export_test.cpp
  tests/fonlib/merge_test.cpp
  tests/fonlib/kill_points_test.cpp
  tests/fonlib/numbers_test.cpp
  tests/fonlib/output_test.cpp
  tests/fonlib/peer_test.cpp
  tests/fonlib/recognition_test.cpp
  tests/fonlib/recovery_import_test.cpp
  tests/fonlib/render_diff_test.cpp
  tests/fonlib/u8g2_export_test.cpp
  tests/fonlib/usage_test.cpp
  tests/fonlib/working_copy_test.cpp
  tests/support/files.cpp
  tests/support/png_reader.cpp)
target_include_directories(fonlib_tests PRIVATE tests)
# The store, for the recovery tests only: the editor's own writers of the
# files fonlib takes back.
target_link_libraries(fonlib_tests PRIVATE fonlib_lib store PNG::PNG GTest::gtest GTest::gtest_main
                                   fonedit_warnings)
target_compile_definitions(fonlib_tests PRIVATE
  FONLIB_BINARY="$<TARGET_FILE:fonlib>"
  FONEDIT_UNIFONT_HEX="${UNIFONT_HEX}"
  FONEDIT_SAMPLE_DIR="${SAMPLE_FONT_DIR}"
  FONLIB_DEJAVU_MONO="${FONLIB_DEJAVU_MONO}"
  FONLIB_SUNGTI="${FONLIB_SUNGTI}"
  FONLIB_KAITI="${FONLIB_KAITI}"
  FONLIB_FANGSONG="${FONLIB_FANGSONG}"
  FONLIB_LV_FONT_CONV="${FONLIB_LV_FONT_CONV}")
add_dependencies(fonlib_tests fonlib sample_fonts)

# Preloaded into fonlib by the interrupt and kill-point tests; it wraps
# the file operations (opens, writes, syncs, links, renames, removals).
fonedit_preload(fonlib_signal_at_call tests/fonlib/preload/signal_at_call.cpp)
add_dependencies(fonlib_tests fonlib_signal_at_call)
target_compile_definitions(fonlib_tests PRIVATE
  FONLIB_SIGNAL_AT_CALL_LIBRARY="$<TARGET_FILE:fonlib_signal_at_call>"
  FONEDIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(fonlib_tests DISCOVERY_TIMEOUT 60)
