// A snippet template as the snippet preview shows it: literal text and placeholders ("{date}",
// "{input:Name}", "{snippet:sig}") drawn as pills. The previews only read a template; the snippet
// engine owns the language and its expansion. Reading never fails: braces that hold no known
// placeholder stay literal text.
//
// Reading is linear in the template, however many braces it holds: where the next "{", "}" and
// ":" stand is found once for every position, and a brace whose name would hold a "{" is turned
// down without reading its body.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

class TemplatePiece {
public:
    struct Placeholder {
        enum class Kind { date, time, dateTime, clipboard, clip, cursor, input, choice, snippet };

        Kind kind;
        std::optional<std::string> argument; // everything after the name's colon, as written

        // The text between a pair of braces as a placeholder; none when it names none.
        static std::optional<Placeholder> parse(std::string_view body);

        bool operator==(const Placeholder&) const = default;
    };

    static TemplatePiece literal(std::string text) { return TemplatePiece(std::move(text)); }
    static TemplatePiece placeholder(Placeholder placeholder) { return TemplatePiece(std::move(placeholder)); }

    // The pieces in order; no two literals are adjacent and none is empty.
    static std::vector<TemplatePiece> parse(std::string_view templateText);

    bool isLiteral() const { return std::holds_alternative<std::string>(value_); }
    const std::string& literalText() const { return std::get<std::string>(value_); }
    const Placeholder& placeholderValue() const { return std::get<Placeholder>(value_); }

    bool operator==(const TemplatePiece&) const = default;

private:
    explicit TemplatePiece(std::variant<std::string, Placeholder> value) : value_(std::move(value)) { }

    std::variant<std::string, Placeholder> value_;
};

// The raw value of a kind ("dateTime"); kindNamed accepts exactly the nine raw values.
std::string_view rawValue(TemplatePiece::Placeholder::Kind kind);
std::optional<TemplatePiece::Placeholder::Kind> placeholderKindNamed(std::string_view rawValue);

} // namespace tavlo

template <> struct std::hash<tavlo::TemplatePiece> {
    std::size_t operator()(const tavlo::TemplatePiece& piece) const noexcept;
};
