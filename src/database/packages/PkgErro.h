#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velta::database {

// The user's wording of a database error text: a Portuguese message for the
// Oracle codes the system knows (ORA-00001 ...), the message alone for an
// application error raised by a package (ORA-20000 to ORA-20999); nullopt
// for anything else.
std::optional<std::string> WordingOf(std::string_view text);

}  // namespace velta::database
