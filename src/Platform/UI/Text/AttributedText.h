// Styled text as a value: UTF-8 text and the runs that cover it, each run with its inline intents
// (strong, emphasis, code, strikethrough), an optional link, underline and strikethrough lines,
// an optional font, an optional foreground colour, an optional background colour and an optional
// underline colour (else the line takes the text's).
//
// What rendered Markdown and converted rich text hand to the views. Runs cover the text end to
// end in order; `append` merges a piece into the last run when their attributes are equal, so
// two neighbouring runs always differ. Qt-free: views turn it into their own text layout.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Text/Font.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo::ui {

struct AttributedText {
    struct Intents {
        bool strong = false;
        bool emphasis = false;
        bool code = false;
        bool strikethrough = false;

        bool operator==(const Intents&) const = default;
    };

    enum class Underline { none, single, thick };

    struct Attributes {
        Intents intents;
        std::optional<std::string> link;
        Underline underline = Underline::none;
        bool strikethrough = false;
        // Replaces the font the text takes from its environment.
        std::optional<Font> font;
        std::optional<Color> foreground;
        std::optional<Color> background;
        std::optional<Color> underlineColor;

        bool operator==(const Attributes&) const = default;
    };

    struct Run {
        std::size_t length = 0; // bytes of `text`
        Attributes attributes;

        bool operator==(const Run&) const = default;
    };

    std::string text;
    std::vector<Run> runs;

    void append(std::string_view piece, const Attributes& attributes);
    // Appends text without attributes.
    void append(std::string_view piece);
    void append(const AttributedText& other);
    // The text of each run with its attributes, in order.
    std::vector<std::pair<std::string_view, const Attributes*>> pieces() const;

    bool operator==(const AttributedText&) const = default;
};

} // namespace tavlo::ui
