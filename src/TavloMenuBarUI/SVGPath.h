// A small reader of SVG path data, enough for the glyphs: absolute M, L, H, V, A (circular arcs)
// and Z. Numbers are an optional sign, digits and a decimal point; there is no exponent and no
// implicit repetition of a command. A number where a command belongs ends the path without error.
#pragma once

#include <QPainterPath>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo::SVGPath {

struct Token {
    enum class Kind { command, number };
    Kind kind;
    std::string command; // one character, for a command
    double number = 0; // for a number

    static Token commandToken(std::string text) { return {Kind::command, std::move(text), 0}; }
    static Token numberToken(double value) { return {Kind::number, {}, value}; }
    bool operator==(const Token&) const = default;
};

struct ParseError {
    enum class Kind { unsupportedCommand, missingNumber };
    Kind kind;
    std::string command; // the offending command, for `unsupportedCommand`

    bool operator==(const ParseError&) const = default;
};

std::vector<Token> tokenize(std::string_view data);
// The path, or why the data cannot be read.
std::variant<QPainterPath, ParseError> parse(std::string_view data);

} // namespace tavlo::SVGPath
