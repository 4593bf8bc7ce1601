# Fuzz targets (fuzz/). Every build with tests compiles them into replay
# programs that CTest runs on the kept inputs in fuzz/corpus/<target>, so a
# crash once found stays fixed under the normal and the sanitizer builds.
# With -DFONEDIT_FUZZ=ON (clang) they are also built as libFuzzer programs.
set(FONEDIT_FUZZ_TARGETS key_script key_script_stream library_open editor_keys)

add_library(fonedit_fuzz_rig STATIC fuzz/fuzz_rig.cpp)
target_include_directories(fonedit_fuzz_rig PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(fonedit_fuzz_rig PRIVATE ${FONEDIT_WARNINGS})
target_link_libraries(fonedit_fuzz_rig PUBLIC fonedit_core)

foreach(target ${FONEDIT_FUZZ_TARGETS})
  if(FONEDIT_TESTS)
    add_executable(fonedit_replay_${target} fuzz/fuzz_${target}.cpp fuzz/replay_main.cpp)
    target_compile_options(fonedit_replay_${target} PRIVATE ${FONEDIT_WARNINGS})
    target_link_libraries(fonedit_replay_${target} PRIVATE fonedit_fuzz_rig)
    add_test(NAME fuzz_corpus_${target}
             COMMAND fonedit_replay_${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
    set_tests_properties(fuzz_corpus_${target} PROPERTIES TIMEOUT 300)
  endif()
  if(FONEDIT_FUZZ)
    add_executable(fuzz_${target} fuzz/fuzz_${target}.cpp)
    target_compile_options(fuzz_${target} PRIVATE ${FONEDIT_WARNINGS})
    target_link_libraries(fuzz_${target} PRIVATE fonedit_fuzz_rig)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()
