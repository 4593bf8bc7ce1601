/*
 * Runs the program from its arguments: answers help and version itself, hands the remaining
 * arguments to the subcommand named first, and returns the exit status. Subcommands report failure
 * by throwing, and the handlers here turn that into one message on the error stream and the failed
 * status.
 */
#include "fonlib/dispatch.h"

#include <new>

#include "fonlib/commands/arguments.h"
#include "fonlib/commands/commands.h"
#include "fonlib/output/fonlib_error.h"

namespace fonedit::fonlib {

int run_fonlib(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return kFailed;
    }
    // Valid only because the empty list has already returned.
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    if (command == "--version") {
        out << "fonlib " << FONEDIT_VERSION << "\n";
        return 0;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // The handlers run from the particular to the general; std::exception placed first would also
    // take the bad_alloc meant for the fixed message.
    try {
        if (command == "build") return run_build(rest, out, err);
        if (command == "export") return run_export(rest, out, err);
        if (command == "import") return run_import(rest, out, err);
        if (command == "info") return run_info(rest, out, err);
        if (command == "render") return run_render(rest, out, err);
        if (command == "diff") return run_diff(rest, out, err);
        err << "fonlib: unknown command '" << command << "'\n" << kUsage;
        return kFailed;
    } catch (const FonlibError& e) {
        err << "fonlib: " << e.what() << "\n";
        return kFailed;
    } catch (const std::bad_alloc&) {
        err << "fonlib: out of memory\n";
        return kFailed;
    } catch (const std::exception& e) {
        err << "fonlib: " << e.what() << "\n";
        return kFailed;
    }
}

}  // namespace fonedit::fonlib
