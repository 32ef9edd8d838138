// What the snippet editor shows while a body is edited: the fill-in inputs it asks for, the text it
// renders to, or the template problem and where it starts. Compared field by field; a problem by
// its case and text. Nothing here draws.
#pragma once

#include "TavloDomain/TemplateInput.h"
#include "TavloDomain/TemplateSyntaxError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct SnippetPreview {
    struct Problem {
        enum class Case {
            unknownPlaceholder, // text: the braced name that is no placeholder
            invalidDateOffset, // text: the offset that is no date offset
            invalidArgument, // text: the placeholder whose argument lacks a name or options
            unknownSnippet, // text: the name no snippet answers to (the edited one counts as none)
            snippetCycle, // text: the snippet that would include itself
            nestingTooDeep, // text: the snippet whose references nest more than three levels
            invalidSnippet, // text: the included snippet that has a problem of its own
            unclosedPlaceholder,
            other, // a failure of parsing that is not a template syntax error
        };

        Case problemCase;
        std::string text; // empty for the last two cases

        static Problem of(const TemplateSyntaxError& error);
        bool operator==(const Problem&) const = default;
    };

    std::vector<TemplateInput> inputs;
    std::optional<std::string> text;
    std::optional<Problem> problem;
    // The position the template error reports, with a syntax problem only.
    std::optional<std::int64_t> problemOffset;

    bool operator==(const SnippetPreview&) const = default;
};

} // namespace tavlo
