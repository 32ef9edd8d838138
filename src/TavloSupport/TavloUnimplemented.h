// The error of a path of the program that is not implemented yet.
#pragma once

#include <exception>
#include <source_location>
#include <string>

namespace tavlo {

class TavloUnimplemented : public std::exception {
public:
    TavloUnimplemented(std::string function, std::string file, int line);
    // Names the place where it is made.
    explicit TavloUnimplemented(std::source_location location = std::source_location::current());

    const std::string& function() const { return function_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }

    // "Not implemented yet: <function> (<file>:<line>)"
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const TavloUnimplemented& other) const
    {
        return function_ == other.function_ && file_ == other.file_ && line_ == other.line_;
    }

private:
    std::string function_;
    std::string file_;
    int line_;
    std::string description_;
};

} // namespace tavlo
