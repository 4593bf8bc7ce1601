# Checks of the tree itself, run by CTest beside the tests.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# src/ui/texts.h is what tools/make_texts.py makes of its list of texts.
add_test(NAME texts_header_is_what_its_generator_makes
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_texts.py
                 --check ${CMAKE_SOURCE_DIR}/src/ui/texts.h)

# Every source file is named in a CMake list, so none is left unbuilt.
add_test(NAME every_source_file_is_in_a_cmake_list
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_source_lists.py ${CMAKE_SOURCE_DIR})

# No layer reaches above itself, by an #include or by a link: the check
# reads the sources and what each target links, written here at generation.
set(LAYER_TARGETS format unifont_table_gen platform platform_headless platform_sdl fonedit_window store editor ui app fonedit
                  fonlib_lib fonlib)
set(LINK_GRAPH "")
foreach(target ${LAYER_TARGETS})
  string(APPEND LINK_GRAPH "${target}: $<TARGET_PROPERTY:${target},LINK_LIBRARIES>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/link_graph.txt CONTENT "${LINK_GRAPH}")
add_test(NAME layers_use_only_the_layers_below
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_layers.py
                 ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/link_graph.txt)

# The check itself refuses a room of fonlib that reaches above or beside
# itself: a tree made to break both rules must be named twice.
add_test(NAME layer_check_refuses_fonlib_rooms_reaching_up
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_layers.py
                 ${CMAKE_SOURCE_DIR}/tests/tools/upward_rooms)
set_tests_properties(layer_check_refuses_fonlib_rooms_reaching_up PROPERTIES
  PASS_REGULAR_EXPRESSION "reads_a_command.h includes fonlib/commands/arguments.h.*\n.*reads_a_source.h includes fonlib/sources/bdf_font.h|reads_a_source.h includes fonlib/sources/bdf_font.h.*\n.*reads_a_command.h includes fonlib/commands/arguments.h")
