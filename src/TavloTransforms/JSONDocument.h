// The strict JSON reader and the printer of the transforms' JSON toolkit.
//
// The reader takes exactly one value with optional white space (space, tab, LF, CR) around it and
// stops at the first fault with a ParseError naming its line, its column and what was wrong. It
// never evaluates a number or decodes a string, so it keeps what it reads exactly as written. At
// most `maximumDepth` objects and arrays may be open at once, which bounds the recursion for text
// from outside. The printer writes a value back, pretty (one member or element per line) or
// compact, adding nothing but the white space of the chosen layout.
#pragma once

#include "TavloTransforms/JSONValue.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tavlo::JSONDocument {

inline constexpr int maximumDepth = 128;

class ParseError : public std::exception {
public:
    ParseError(std::int64_t line, std::int64_t column, std::string message) : line_(line), column_(column), message_(std::move(message)) { }

    // From 1. Only a line feed ends a line; a column counts Unicode scalars from the line's start.
    std::int64_t line() const { return line_; }
    std::int64_t column() const { return column_; }
    // What was wrong, without the position: "expected ',' or ']', found '2'".
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    bool operator==(const ParseError& other) const
    {
        return line_ == other.line_ && column_ == other.column_ && message_ == other.message_;
    }

private:
    std::int64_t line_;
    std::int64_t column_;
    std::string message_;
};

// The value of a text that holds exactly one JSON value; throws ParseError otherwise.
JSONValue parse(std::string_view text);

// Appends the value, which stands at nesting level `level` (0 for a whole document), to `output`.
// Pretty output puts each member and element on its own line, indented by `indentation` once per
// level, with a space after each key's colon; compact output has no white space at all. Empty
// objects and arrays are "{}" and "[]" either way; there is no line break at the end.
void write(const JSONValue& value, std::string& output, bool pretty, std::string_view indentation, int level = 0);

} // namespace tavlo::JSONDocument

namespace tavlo {

// "Invalid JSON at line <line>, column <column>: <message>": how the transforms report a reading
// failure to the user.
std::string parseErrorMessage(const JSONDocument::ParseError& error);

} // namespace tavlo
