/*
 * Splits a command line into operands and options and passes control to the subcommand named
 * first. run_fonlib answers help and version itself, gives the remaining arguments to one run_
 * function, and turns the exceptions that come back into a message on err and the status kFailed.
 * A subcommand calls parse_arguments with its own table of options, then reads the result through
 * value and parse_number. So the form of an option is checked here, while what it means and
 * whether it is required is left to the subcommand.
 */
#include "fonlib/command_line.h"

#include <algorithm>
#include <optional>

#include "fonlib/fonlib_error.h"
#include "fonlib/numbers.h"

namespace fonedit::fonlib {

// Goes to out when help is asked for and to err when the command is missing or unknown; run_export
// also adds it to its message about a wrong number of operands.
const char kUsage[] =
    "usage: fonlib build KIND --font FILE [--font FALLBACK ...] -o PATH [--force] [--threads N] [--quiet]\n"
    "                    [--size PIXELS] [--offset X,Y] [--threshold N] [--no-hinting] [--embolden N]\n"
    "       fonlib export PATH --format png|bdf|hex|c [-o OUT] [--zones A-B] [--scale N] [--kind KIND]\n"
    "                     C: [--scan row|column|page] [--bit msb|lsb] [--invert] [--chars TEXT | --chars-file FILE]\n"
    "                        [--allow-missing] [--name IDENT] [--progmem] [--header FILE.h] [--comment-dots]\n"
    "       fonlib import PATH --from FILE [--zones A-B] [--kind KIND]\n"
    "       fonlib info PATH [--kind KIND]\n"
    "       fonlib render LIBRARY TEXT -o FILE.png [--scale N] [--ascii ASC12x24.FON] [--kind KIND]\n"
    "       fonlib diff A B [-o FILE.png] [--scale N] [--kind KIND]\n"
    "\n"
    "KIND is one of CHS16, ASC12x24, CHA24, CHS24, CHK24, CHH24, CHF24 (or CHS16.AUX).\n"
    "Fonts: TrueType, OpenType, TTC, BDF or PCF (through FreeType), or Unifont .hex.\n"
    "export writes OUT (default: PATH with the format's extension; '-' for standard\n"
    "output, except png). The kind of PATH comes from its own file name (CHS16.FON,\n"
    "CHS16.AUX, ASC12x24.FON, CHA24.FON, ...; any case) unless --kind is given.\n"
    "build replaces an existing file only with --force, keeping it as PATH.bak.\n"
    "Exit status: 0 done, 1 nothing done (no glyph to place or write), 2 failed\n"
    "(nothing written); diff: 0 equal, 1 different, 2 failed.\n";

namespace {

// The pointer returned points into `options`, so it lasts only as long as the caller's table. An
// option without a short form has an empty short_name, which is kept from matching.
const OptionDef* find_option(const std::vector<OptionDef>& options, const std::string& name) {
    for (const OptionDef& s : options) {
        if (s.name == name || (!s.short_name.empty() && s.short_name == name)) return &s;
    }
    return nullptr;
}

}  // namespace

// The last value given wins. The fallback stands only for an option that is absent: "--output="
// stores an empty string, and that empty string is returned.
std::string ParsedArguments::value(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() || it->second.empty() ? fallback : it->second.back();
}

ParsedArguments parse_arguments(const std::vector<std::string>& args, const std::vector<OptionDef>& options,
                                const std::vector<std::string>& flags) {
    ParsedArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is one character long and so counts as an operand, as does an empty argument.
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inline_value = false;
        // Only long options are split, and at the first '=': "--name=a=b" gives "--name" and
        // "a=b". A short form such as "-o=x" is looked up whole and refused as unknown.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            if (inline_value) throw FonlibError("option " + name + " takes no value");
            // A flag is stored with an empty value so that has() finds it; giving it twice does no
            // harm.
            parsed.options[name].push_back("");
            continue;
        }
        const OptionDef* option = find_option(options, name);
        if (!option) throw FonlibError("unknown option " + name);
        if (!inline_value) {
            if (i + 1 >= args.size()) throw FonlibError("option " + name + " needs a value");
            // The next argument is taken whatever it looks like, which lets "-o -" and negative
            // numbers through as values.
            value = args[++i];
        }
        // Stored under the long name, so "-o a --output b" is found to be one option given twice.
        auto& values = parsed.options[option->name];
        if (!values.empty() && !option->repeatable) throw FonlibError("option " + option->name + " given twice");
        values.push_back(value);
    }
    return parsed;
}

int parse_number(const std::string& text, const std::string& option, int low, int high) {
    std::optional<long long> n = whole_number(text, low, high);
    if (!n) {
        throw FonlibError(option + " wants a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not '" + text + "'");
    }
    // The bounds are ints, so a number within them fits the cast.
    return static_cast<int>(*n);
}

int run_fonlib(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return kFailed;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    if (command == "--version") {
        out << "fonlib " << FONEDIT_VERSION << "\n";
        return 0;
    }
    // The command's own name is dropped, so a subcommand finds its first operand at index 0.
    std::vector<std::string> rest(args.begin() + 1, args.end());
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
        // Caught ahead of std::exception, its base class, whose handler would print the library's
        // own what() text instead.
        err << "fonlib: out of memory\n";
        return kFailed;
    } catch (const std::exception& e) {
        err << "fonlib: " << e.what() << "\n";
        return kFailed;
    }
}

}  // namespace fonedit::fonlib
