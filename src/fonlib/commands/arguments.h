// fonlib's command line: the subcommand, its operands and its options,
// checked against what each subcommand accepts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fonedit::fonlib {

struct OptionDef {
    std::string name;        // "--font"
    std::string short_name;  // "-o", or empty
    bool repeatable = false;
};

struct ParsedArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::vector<std::string>> options;  // by long name

    bool has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or `fallback` when it was not given.
    std::string value(const std::string& name, const std::string& fallback = "") const;
};

// Every option takes a value ("--font FILE" or "--font=FILE"), except the
// flags listed. Throws FonlibError for unknown options, missing values and
// options given twice that may be given once.
ParsedArguments parse_arguments(const std::vector<std::string>& args, const std::vector<OptionDef>& options,
                                const std::vector<std::string>& flags = {});

// A whole number in [low, high]; throws FonlibError naming the option otherwise.
int parse_number(const std::string& text, const std::string& option, int low, int high);

// Exit statuses: done, nothing to do (the message says why), failed (no file changed).
constexpr int kDone = 0;
constexpr int kNothingDone = 1;
constexpr int kFailed = 2;


}  // namespace fonedit::fonlib
