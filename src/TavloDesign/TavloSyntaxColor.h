// The roles of syntax-highlighted code and their colours. Seven roles have tokens of their own
// ("syntax.keyword", ...); plain runs, punctuation, line numbers and errors take the shared tokens
// of primary, secondary and tertiary text and of problem ink, so they look exactly like those
// elsewhere in the interface. Keywords are set semibold, errors underlined.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloDomain/RawValueEnum.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Text/Font.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo::ui {
class Context;
}

namespace tavlo {

enum class TavloSyntaxColor {
    plain,
    keyword,
    string,
    comment,
    number,
    type,
    function,
    attribute,
    punctuation,
    lineNumber,
    error,
};

template <> struct RawValues<TavloSyntaxColor> {
    static constexpr std::array<std::string_view, 11> texts{
        "plain", "keyword", "string", "comment", "number", "type", "function", "attribute", "punctuation", "lineNumber", "error",
    };
};

const TavloColorToken& token(TavloSyntaxColor role);
ui::Font::Weight weight(TavloSyntaxColor role);
bool isUnderline(TavloSyntaxColor role);
// The role as a view's fill or foreground: its token resolved in the component's environment.
ui::Color resolve(TavloSyntaxColor role, ui::Context& context);

} // namespace tavlo
