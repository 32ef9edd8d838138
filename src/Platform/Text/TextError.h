// The error the text layer throws: a pattern that does not compile, a locale without collation
// data, or the Unicode library failing.
#pragma once

#include <stdexcept>
#include <string>

namespace tavlo {

class TextError : public std::runtime_error {
public:
    explicit TextError(const std::string& message) : std::runtime_error(message) { }
};

} // namespace tavlo
