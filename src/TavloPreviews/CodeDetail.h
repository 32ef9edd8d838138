// The detail of code: numbered lines of syntax-coloured runs in a padded well that scrolls along
// both axes, so long lines scroll instead of wrapping. Numbers (from 1, no grouping) stand right-
// aligned in a 32-point gutter; keywords are semibold; a prompt ("$ " for shell commands) leads the
// first line in the tertiary colour. Every row is at least the monospaced line height at the text
// scale, so a blank line keeps its number and its height. Code reads left to right in every
// locale, the gutter on the left.
#pragma once

#include "TavloPreviews/SyntaxRun.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct CodeDetail {
    static constexpr double gutterWidth = 32;
    static constexpr double gutterSpacing = 8;

    std::vector<SyntaxRun::Line> lines;
    std::optional<std::string> prompt;

    ui::View body(ui::Context& context) const;

    bool operator==(const CodeDetail&) const = default;
};

} // namespace tavlo
