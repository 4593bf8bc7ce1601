/*
 * Turns raw arguments into operands and named option values, by a table that the subcommand
 * supplies. parse_arguments sorts each argument into one of the two, and the subcommand then reads
 * values as text through value or as bounded numbers through parse_number. Faulty input leaves as
 * FonlibError, so a caller that gets a result back need not check its form again.
 */
#include "fonlib/commands/arguments.h"

#include <algorithm>
#include <optional>

#include "fonlib/output/fonlib_error.h"
#include "fonlib/output/numbers.h"

namespace fonedit::fonlib {

namespace {

const OptionDef* find_option(const std::vector<OptionDef>& options, const std::string& name) {
    for (const OptionDef& s : options) {
        if (s.name == name || (!s.short_name.empty() && s.short_name == name)) return &s;
    }
    return nullptr;
}

}  // namespace

// An option given with an empty value returns that empty string, not the fallback; callers that
// care ask has() first.
std::string ParsedArguments::value(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() || it->second.empty() ? fallback : it->second.back();
}

ParsedArguments parse_arguments(const std::vector<std::string>& args, const std::vector<OptionDef>& options,
                                const std::vector<std::string>& flags) {
    ParsedArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inline_value = false;
        // The first '=' splits, so a value may hold more of them: "--chars=a=b" asks for "a=b".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            if (inline_value) throw FonlibError("option " + name + " takes no value");
            parsed.options[name].push_back("");
            continue;
        }
        const OptionDef* option = find_option(options, name);
        if (!option) throw FonlibError("unknown option " + name);
        if (!inline_value) {
            if (i + 1 >= args.size()) throw FonlibError("option " + name + " needs a value");
            // Moving `i` on here keeps the value from being read again as an argument of its own.
            value = args[++i];
        }
        // A repeatable option such as --font keeps its values in the order given, on which build
        // relies to tell the first font from the fallbacks.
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
    return static_cast<int>(*n);
}

}  // namespace fonedit::fonlib
