// GB2312 <-> UTF-8 through iconv.
#pragma once

#include <optional>
#include <string>

namespace fonedit {

// Bytes that are not GB2312 come out as '?'.
std::string gb2312_to_utf8(const std::string& gb);
// nullopt when a character has no GB2312 form.
std::optional<std::string> utf8_to_gb2312(const std::string& utf8);

}  // namespace fonedit
