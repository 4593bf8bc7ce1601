#include "app/program.h"

namespace fonedit {

void Program::clear_cells(int, int, int, int, int, int) {}
int Program::read_text(char*, int) { return -1; }
int Program::read_number(int, int) { return -1; }

}  // namespace fonedit
