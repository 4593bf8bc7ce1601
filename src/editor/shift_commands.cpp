#include "app/program.h"

namespace fonedit {

void Program::add_row_column() {}
void Program::remove_row_column() {}
void Program::insert_row_up() {}
void Program::insert_row_down() {}
void Program::insert_column_left() {}
void Program::insert_column_right() {}
void Program::delete_row_up() {}
void Program::delete_row_down() {}
void Program::delete_column_left() {}
void Program::delete_column_right() {}

}  // namespace fonedit
