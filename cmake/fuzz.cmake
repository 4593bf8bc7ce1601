# Fuzz targets (fuzz/). Every build with tests compiles them into replay
# programs that CTest runs on the kept inputs in fuzz/corpus/<target>, so a
# crash once found stays fixed under the normal and the sanitizer builds.
# With -DFONEDIT_FUZZ=ON (clang) they are also built as libFuzzer programs,
# which scripts/fuzz.sh runs.

# The editor's targets share a rig: a memory font directory and a headless program.
add_library(fonedit_fuzz_rig STATIC fuzz/fuzz_rig.cpp)
target_include_directories(fonedit_fuzz_rig PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(fonedit_fuzz_rig PUBLIC app platform_headless PRIVATE fonedit_warnings)

# fonedit_fuzz_target(NAME SOURCE LIBRARY): the target NAME, its corpus
# fuzz/corpus/NAME, its code SOURCE over LIBRARY.
function(fonedit_fuzz_target target source library)
  if(FONEDIT_TESTS)
    add_executable(fonedit_replay_${target} ${source} fuzz/replay_main.cpp)
    target_link_libraries(fonedit_replay_${target} PRIVATE ${library} fonedit_warnings)
    add_test(NAME fuzz_corpus_${target}
             COMMAND fonedit_replay_${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
    set_tests_properties(fuzz_corpus_${target} PROPERTIES TIMEOUT 300)
  endif()
  if(FONEDIT_FUZZ)
    add_executable(fuzz_${target} ${source})
    target_link_libraries(fuzz_${target} PRIVATE ${library} fonedit_warnings)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

fonedit_fuzz_target(key_script fuzz/fuzz_key_script.cpp fonedit_fuzz_rig)
fonedit_fuzz_target(key_script_stream fuzz/fuzz_key_script_stream.cpp fonedit_fuzz_rig)
fonedit_fuzz_target(library_open fuzz/fuzz_library_open.cpp fonedit_fuzz_rig)
fonedit_fuzz_target(editor_keys fuzz/fuzz_editor_keys.cpp fonedit_fuzz_rig)
fonedit_fuzz_target(fonlib_import fuzz/fuzz_fonlib_import.cpp fonlib_lib)
