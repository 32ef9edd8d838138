// Line breaks are few and known; a scan for the bytes they start with finds them.
#include "Platform/UI/Text/TextParagraphs.h"

namespace tavlo::ui {
namespace {

// The line breaks of a text: CR LF, LF, VT, FF, CR, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
constexpr std::string_view lineBreaks[] = {"\r\n", "\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};

} // namespace

std::size_t lineBreakLengthAtEnd(std::string_view text)
{
    for (std::string_view lineBreak : lineBreaks) {
        if (text.ends_with(lineBreak))
            return lineBreak.size();
    }
    return 0;
}

std::size_t lineBreakLengthAtStart(std::string_view text)
{
    for (std::string_view lineBreak : lineBreaks) {
        if (text.starts_with(lineBreak))
            return lineBreak.size();
    }
    return 0;
}

std::string_view withoutTrailingBreaks(std::string_view text)
{
    while (std::size_t length = lineBreakLengthAtEnd(text))
        text.remove_suffix(length);
    return text;
}

std::string_view withoutTrailingSpace(std::string_view text)
{
    text = withoutTrailingBreaks(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
        text = withoutTrailingBreaks(text);
    }
    return text;
}

std::string_view withoutLeadingSpace(std::string_view text)
{
    while (!text.empty()) {
        if (text.front() == ' ' || text.front() == '\t')
            text.remove_prefix(1);
        else if (std::size_t length = lineBreakLengthAtStart(text))
            text.remove_prefix(length);
        else
            break;
    }
    return text;
}

std::string_view firstParagraph(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // Every line break starts with one of these bytes; most text has none of them.
        switch (text[offset]) {
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case '\xC2':
        case '\xE2':
            if (lineBreakLengthAtStart(text.substr(offset)) > 0)
                return text.substr(0, offset);
            break;
        default:
            break;
        }
    }
    return text;
}

std::string withBreaksAsSpaces(std::string_view text)
{
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        if (std::size_t length = lineBreakLengthAtStart(text.substr(offset))) {
            flat += ' ';
            offset += length;
        } else {
            flat += text[offset++];
        }
    }
    return flat;
}

} // namespace tavlo::ui
