// Construction and log messages of template syntax errors.
#include "TavloDomain/TemplateSyntaxError.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 8> templateSyntaxErrorCaseNames{
    "unclosedPlaceholder", "unknownPlaceholder", "invalidDateOffset",     "invalidArgument",
    "unknownSnippet",      "snippetCycle",       "snippetNestingTooDeep", "invalidSnippet",
};
static_assert(templateSyntaxErrorCaseNames.size() == static_cast<std::size_t>(TemplateSyntaxError::Case::invalidSnippet) + 1);

} // namespace

TemplateSyntaxError::TemplateSyntaxError(Case errorCase, std::string text, std::int64_t offset)
    : case_(errorCase), text_(std::move(text)), offset_(offset),
      message_(std::string(caseName(errorCase)) + " at character " + std::to_string(offset))
{
    assert((errorCase == Case::unclosedPlaceholder) == text_.empty() && "only an unclosed placeholder carries no text");
}

TemplateSyntaxError TemplateSyntaxError::unclosedPlaceholder(std::int64_t offset)
{
    return TemplateSyntaxError(Case::unclosedPlaceholder, std::string(), offset);
}

std::string_view TemplateSyntaxError::caseName(Case errorCase)
{
    return templateSyntaxErrorCaseNames[static_cast<std::size_t>(errorCase)];
}

} // namespace tavlo
