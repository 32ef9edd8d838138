// The error of the snippet template language: parsing a snippet's body fails with it, naming what
// is wrong and the offset (in characters of the text being parsed) of the placeholder at fault.
// It carries no message for users; the layers that show it word each case themselves.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace tavlo {

class TemplateSyntaxError final : public std::exception {
public:
    enum class Case {
        unclosedPlaceholder,   // carries no text
        unknownPlaceholder,
        invalidDateOffset,
        invalidArgument,
        unknownSnippet,
        snippetCycle,
        snippetNestingTooDeep,
        invalidSnippet,
    };

    TemplateSyntaxError(Case errorCase, std::string text, std::int64_t offset)
        : case_(errorCase), text_(std::move(text)), offset_(offset)
    {
    }

    Case errorCase() const { return case_; }
    const std::string& text() const { return text_; }
    std::int64_t offset() const { return offset_; }
    const char* what() const noexcept override { return "The snippet's template has a syntax error."; }

    bool operator==(const TemplateSyntaxError& other) const
    {
        return case_ == other.case_ && text_ == other.text_ && offset_ == other.offset_;
    }

private:
    Case case_;
    std::string text_;
    std::int64_t offset_;
};

} // namespace tavlo
