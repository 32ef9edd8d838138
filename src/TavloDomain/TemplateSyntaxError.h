// The one error of parsing a snippet template: what is wrong, and where.
//
// Every case carries the offset of the placeholder it concerns: the number of characters (extended
// grapheme clusters) of the top-level text before its opening brace; a failure inside an included
// snippet points at the placeholder of the top-level text through which it was reached. All cases
// but `unclosedPlaceholder` carry one text as well (a name, an offset text or the placeholder as
// written, as each case says). The error holds no message for users: the layers that show it word
// each case themselves and use the offset to point at the placeholder. what() names the case and
// the offset for the log, never the text, which comes from the user's snippets.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tavlo {

class TemplateSyntaxError : public std::exception {
public:
    enum class Case {
        unclosedPlaceholder, // a known name whose placeholder never closes on its line
        unknownPlaceholder, // a name of letters that is no placeholder; text: the name as written
        invalidDateOffset, // text: the offset of a date, time or datetime placeholder as written
        invalidArgument, // text: the whole placeholder as written, braces included
        unknownSnippet, // text: the name no snippet answers to
        snippetCycle, // text: the name of the snippet already being included
        snippetNestingTooDeep, // text: the name of the snippet a fourth level would include
        invalidSnippet, // text: the name the top-level text includes, whose body fails
    };

    static TemplateSyntaxError unclosedPlaceholder(std::int64_t offset);
    // Any case with its text; `unclosedPlaceholder` takes the empty text.
    TemplateSyntaxError(Case errorCase, std::string text, std::int64_t offset);

    static std::string_view caseName(Case errorCase);

    Case errorCase() const { return case_; }
    const std::string& text() const { return text_; }
    std::int64_t offset() const { return offset_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // Same case, same text (compared exactly) and same offset.
    bool operator==(const TemplateSyntaxError& other) const
    {
        return case_ == other.case_ && text_ == other.text_ && offset_ == other.offset_;
    }

private:
    Case case_;
    std::string text_;
    std::int64_t offset_;
    std::string message_;
};

} // namespace tavlo
