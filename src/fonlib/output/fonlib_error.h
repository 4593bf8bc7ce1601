// The one kind of failure fonlib reports: a message for the user, after
// which the command stops with exit status 2 and leaves every file as it was.
#pragma once

#include <stdexcept>
#include <string>

namespace fonedit::fonlib {

class FonlibError : public std::runtime_error {
public:
    explicit FonlibError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace fonedit::fonlib
