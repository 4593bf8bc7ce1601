# The benchmarks, run by `make bench`; built only where Google Benchmark
# (libbenchmark-dev) is installed. fonedit_bench measures the editor: each
# measurement named NAME is printed at the end beside NAME/floor, the least
# work it could be, with their ratio. fonlib_bench times fonlib's commands.
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(NOTICE "fonedit: Google Benchmark (libbenchmark-dev) not found; the benchmarks are not built")
  return()
endif()

# The editor's benchmarks stand on the tests' support (FONEDIT_TESTS).
if(NOT TARGET test_support)
  message(NOTICE "fonedit: the benchmarks need the tests (FONEDIT_TESTS); they are not built")
  return()
endif()

add_executable(fonedit_bench
  bench/bench_main.cpp
  bench/bench_support.cpp
  bench/editor_bench.cpp
  bench/process_run.cpp
  bench/render_bench.cpp
  bench/sdl_present_bench.cpp
  bench/start_bench.cpp
  bench/startup_bench.cpp
  bench/undo_bench.cpp)
target_include_directories(fonedit_bench PRIVATE bench)
target_link_libraries(fonedit_bench PRIVATE test_support platform_sdl benchmark::benchmark fonedit_warnings)
# The whole editor, started and ended as a process (floor/start_headless),
# beside a C program doing only what such a start must.
add_executable(fonedit_start_floor bench/start_floor.c)
target_link_libraries(fonedit_start_floor PRIVATE fonedit_warnings)
target_compile_definitions(fonedit_bench PRIVATE FONEDIT_BINARY="$<TARGET_FILE:fonedit>"
                           FONEDIT_START_FLOOR="$<TARGET_FILE:fonedit_start_floor>")
add_dependencies(fonedit_bench fonedit fonedit_start_floor)

# The floor of a build: FreeType rendering the same characters, one thread.
add_executable(fonlib_render_floor bench/render_floor.cpp)
target_link_libraries(fonlib_render_floor PRIVATE format Freetype::Freetype fonedit_warnings)

# Each sample library and its fonts, "KIND|FONT|FONT@KIND|...", as sample_fonts.cmake builds them.
get_property(sample_specs GLOBAL PROPERTY FONLIB_SAMPLE_RECIPES)
string(REPLACE ";" "@" sample_specs "${sample_specs}")

add_executable(fonlib_bench bench/fonlib_bench.cpp bench/bench_main.cpp bench/process_run.cpp)
target_include_directories(fonlib_bench PRIVATE bench)
target_link_libraries(fonlib_bench PRIVATE benchmark::benchmark fonedit_warnings)
target_compile_definitions(fonlib_bench PRIVATE
  FONLIB_BINARY="$<TARGET_FILE:fonlib>"
  FONLIB_RENDER_FLOOR="$<TARGET_FILE:fonlib_render_floor>"
  FONLIB_BENCH_FONT="${FONLIB_SUNGTI}"
  FONLIB_SAMPLE_RECIPES="${sample_specs}"
  FONEDIT_SAMPLE_DIR="${SAMPLE_FONT_DIR}"
  FONLIB_LV_FONT_CONV="${FONLIB_LV_FONT_CONV}")
add_dependencies(fonlib_bench fonlib fonlib_render_floor sample_fonts)
