// fonlib: builds, exports, imports and describes the editor's font libraries.
#include <iostream>
#include <string>
#include <vector>

#include "fonlib/dispatch.h"
#include "fonlib/output/interrupts.h"

int main(int argc, char** argv) {
    fonedit::fonlib::remove_temporaries_on_interrupt();
    std::vector<std::string> args(argv + 1, argv + argc);
    return fonedit::fonlib::run_fonlib(args, std::cout, std::cerr);
}
