// One part of a parsed snippet template, in text order: literal text, or a placeholder that is
// filled in when the snippet is pasted. The template language itself (syntax, escapes, messages)
// belongs to the snippets code; this is only the shape its parser produces and its renderer reads.
#pragma once

#include "TavloDomain/DateComponents.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct TemplateNode {
    // Text taken over unchanged.
    struct Literal {
        std::string text;
        bool operator==(const Literal&) const = default;
    };
    // The date and time of rendering, moved by the offset when there is one, written in the format.
    struct Date {
        std::string format;
        std::optional<DateComponents> offset;
        bool operator==(const Date&) const = default;
    };
    // The text of the clipboard history entry the index names.
    struct Clipboard {
        std::int64_t index;
        bool operator==(const Clipboard&) const = default;
    };
    // A value the user types, asked for under the name.
    struct Input {
        std::string name;
        bool operator==(const Input&) const = default;
    };
    // A value the user picks among the options, asked for under the name.
    struct Choice {
        std::string name;
        std::vector<std::string> options;
        bool operator==(const Choice&) const = default;
    };
    // Where the insertion point goes after pasting.
    struct Cursor {
        bool operator==(const Cursor&) const = default;
    };

    // The alternatives in case order; equality compares the case, then its fields in order.
    std::variant<Literal, Date, Clipboard, Input, Choice, Cursor> node;

    bool operator==(const TemplateNode&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TemplateNode> {
    std::size_t operator()(const tavlo::TemplateNode& node) const noexcept;
};
