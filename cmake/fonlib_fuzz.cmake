# fonlib's fuzz target, beside the editor's (cmake/fuzz.cmake): a replay
# program that CTest runs on the kept inputs in fuzz/corpus/fonlib_import in
# every build with tests, and with -DFONEDIT_FUZZ=ON the libFuzzer program
# scripts/fuzz.sh runs.
if(FONEDIT_TESTS)
  add_executable(fonedit_replay_fonlib_import fuzz/fuzz_fonlib_import.cpp fuzz/replay_main.cpp)
  target_compile_options(fonedit_replay_fonlib_import PRIVATE ${FONEDIT_WARNINGS})
  target_link_libraries(fonedit_replay_fonlib_import PRIVATE fonlib_lib)
  add_test(NAME fuzz_corpus_fonlib_import
           COMMAND fonedit_replay_fonlib_import ${CMAKE_SOURCE_DIR}/fuzz/corpus/fonlib_import)
  set_tests_properties(fuzz_corpus_fonlib_import PROPERTIES TIMEOUT 300)
endif()
if(FONEDIT_FUZZ)
  target_compile_options(fonlib_lib PRIVATE
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/fonlib_coverage_ignore.txt)
  add_executable(fuzz_fonlib_import fuzz/fuzz_fonlib_import.cpp)
  target_compile_options(fuzz_fonlib_import PRIVATE ${FONEDIT_WARNINGS})
  target_link_libraries(fuzz_fonlib_import PRIVATE fonlib_lib)
  target_link_options(fuzz_fonlib_import PRIVATE -fsanitize=fuzzer)
endif()
