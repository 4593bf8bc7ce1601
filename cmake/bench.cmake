# fonedit_bench: the editor's benchmarks (bench/*.cpp but fonlib's own),
# run by `make bench`. Each measurement named NAME is printed at the end
# beside NAME/floor, the least work it could be, with their ratio.
find_package(benchmark REQUIRED)

file(GLOB FONEDIT_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
list(FILTER FONEDIT_BENCH_SOURCES EXCLUDE REGEX "bench/fonlib_bench\\.cpp$")
add_executable(fonedit_bench ${FONEDIT_BENCH_SOURCES} tests/support/test_rig.cpp tests/support/files.cpp)
target_include_directories(fonedit_bench PRIVATE tests bench)
target_compile_options(fonedit_bench PRIVATE ${FONEDIT_WARNINGS})
target_link_libraries(fonedit_bench PRIVATE fonedit_core fonedit_sdl benchmark::benchmark)
target_compile_definitions(fonedit_bench PRIVATE FONEDIT_SAMPLE_DIR="${CMAKE_BINARY_DIR}/sample-fonts")
if(TARGET sample_fonts)
  add_dependencies(fonedit_bench sample_fonts)
endif()
