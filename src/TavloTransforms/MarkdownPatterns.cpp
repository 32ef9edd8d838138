#include "TavloTransforms/MarkdownPatterns.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavlo::MarkdownPatterns {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t offset; // where it begins
    std::size_t end; // where the next begins
};

// The code point that begins at `offset` (ill-formed bytes read as U+FFFD).
CodePoint codePointAt(std::string_view text, std::size_t offset)
{
    std::size_t end = offset;
    const std::optional<char32_t> value = decodeCodePoint(text, end);
    return {value.value_or(replacementCharacter), offset, end};
}

// The code point that ends just before `end`.
CodePoint codePointBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && isUTF8ContinuationByte(text[start]))
        --start;
    CodePoint codePoint = codePointAt(text, start);
    if (codePoint.end != end)
        codePoint = {replacementCharacter, end - 1, end};
    return codePoint;
}

// What "\s" matches.
bool isRegexSpace(char32_t codePoint)
{
    return isWhiteSpace(codePoint);
}

bool isLineTerminator(char32_t codePoint)
{
    return isNewline(codePoint);
}

// The places where "$" can match: the end, and before a line terminator that ends the text.
std::array<std::size_t, 2> endAnchors(std::string_view text)
{
    if (text.empty())
        return {0, 0};
    if (text.ends_with("\r\n"))
        return {text.size(), text.size() - 2};
    const CodePoint last = codePointBefore(text, text.size());
    if (isLineTerminator(last.value))
        return {text.size(), last.offset};
    return {text.size(), text.size()};
}

// Whether every code point of the range is outside the class that `excluded` selects.
template <typename Excluded> bool noneOf(std::string_view text, std::size_t from, std::size_t to, Excluded excluded)
{
    for (std::size_t offset = from; offset < to;) {
        const CodePoint codePoint = codePointAt(text, offset);
        if (excluded(codePoint.value))
            return false;
        offset = codePoint.end;
    }
    return true;
}

bool isSchemeCharacter(char byte)
{
    return ASCIIBytes::isLetter(byte) || (byte >= '0' && byte <= '9') || byte == '+' || byte == '.' || byte == '-';
}

bool isNonSpaceAt(std::string_view text, std::size_t offset)
{
    return offset < text.size() && !isRegexSpace(codePointAt(text, offset).value);
}

// ":?-+:?" over the whole range.
bool isAlignmentRange(std::string_view text)
{
    if (text.starts_with(':'))
        text.remove_prefix(1);
    if (text.ends_with(':'))
        text.remove_suffix(1);
    return !text.empty() && text.find_first_not_of('-') == std::string_view::npos;
}

bool isSchemeAutolinkRange(std::string_view text, std::size_t end)
{
    if (end == 0 || !ASCIIBytes::isLetter(text[0]))
        return false;
    std::size_t colon = 1;
    while (colon < end && isSchemeCharacter(text[colon]))
        ++colon;
    if (colon < 2 || colon > 32 || colon >= end || text[colon] != ':')
        return false;
    return noneOf(text, colon + 1, end, isRegexSpace);
}

bool isAddressAutolinkRange(std::string_view text, std::size_t end)
{
    const auto spaceOrAt = [](char32_t codePoint) { return codePoint == U'@' || isRegexSpace(codePoint); };
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || at >= end)
        return false;
    if (!noneOf(text, 0, at, spaceOrAt) || !noneOf(text, at + 1, end, spaceOrAt))
        return false;
    // A dot with at least one code point on either side of it, within the domain.
    const std::size_t domainStart = at + 1;
    if (domainStart >= end)
        return false;
    const std::size_t firstAfterDomainStart = codePointAt(text, domainStart).end;
    if (firstAfterDomainStart >= end)
        return false;
    const std::size_t lastStart = codePointBefore(text, end).offset;
    const std::size_t dot = text.substr(0, lastStart).find('.', firstAfterDomainStart);
    return dot != std::string_view::npos;
}

} // namespace

std::string withoutClosingHashes(std::string_view text)
{
    // "#+$" can only end where "$" matches and not at a line terminator, so at the last anchor.
    const std::size_t end = endAnchors(text)[1];
    std::size_t hashes = end;
    while (hashes > 0 && text[hashes - 1] == '#')
        --hashes;
    if (hashes == end)
        return std::string(text);
    std::size_t spaces = hashes;
    while (spaces > 0) {
        const CodePoint before = codePointBefore(text, spaces);
        if (!isRegexSpace(before.value))
            break;
        spaces = before.offset;
    }
    if (spaces == hashes)
        return std::string(text);
    return std::string(text.substr(0, spaces)).append(text.substr(end));
}

bool isAlignmentCell(std::string_view text)
{
    const auto anchors = endAnchors(text);
    return std::any_of(anchors.begin(), anchors.end(), [&](std::size_t end) { return isAlignmentRange(text.substr(0, end)); });
}

bool isSchemeAutolink(std::string_view text)
{
    const auto anchors = endAnchors(text);
    return std::any_of(anchors.begin(), anchors.end(), [&](std::size_t end) { return isSchemeAutolinkRange(text, end); });
}

bool isAddressAutolink(std::string_view text)
{
    const auto anchors = endAnchors(text);
    return std::any_of(anchors.begin(), anchors.end(), [&](std::size_t end) { return isAddressAutolinkRange(text, end); });
}

bool startsLikeHeading(std::string_view line)
{
    const std::size_t hashes = std::min(line.find_first_not_of('#'), line.size());
    return hashes >= 1 && hashes <= 6 && hashes < line.size() && line[hashes] == ' ' && isNonSpaceAt(line, hashes + 1);
}

bool startsLikeListItem(std::string_view line)
{
    std::size_t markerEnd = 0;
    if (line.starts_with('-') || line.starts_with('*') || line.starts_with('+')) {
        markerEnd = 1;
    } else {
        std::size_t digits = 0;
        std::size_t offset = 0;
        while (offset < line.size() && digits < 4) {
            const CodePoint codePoint = codePointAt(line, offset);
            if (!isDecimalDigit(codePoint.value))
                break;
            ++digits;
            offset = codePoint.end;
        }
        if (digits < 1 || digits > 3 || offset >= line.size() || (line[offset] != '.' && line[offset] != ')'))
            return false;
        markerEnd = offset + 1;
    }
    return markerEnd < line.size() && line[markerEnd] == ' ' && isNonSpaceAt(line, markerEnd + 1);
}

bool isPipeRow(std::string_view line)
{
    if (!line.starts_with('|'))
        return false;
    for (const std::size_t end : endAnchors(line)) {
        if (end >= 2 && line[end - 1] == '|' && noneOf(line, 1, end - 1, isLineTerminator))
            return true;
    }
    return false;
}

bool containsLink(std::string_view line)
{
    if (line.find("](") == std::string_view::npos)
        return false;
    // The end of the run of code points that are neither ")" nor white space, from each offset
    // on; filled from the end so that every "](" reads it at once.
    std::vector<std::size_t> destinationEnd(line.size() + 1, line.size());
    for (std::size_t offset = line.size(); offset-- > 0;) {
        if (isUTF8ContinuationByte(line[offset]))
            continue;
        const CodePoint codePoint = codePointAt(line, offset);
        destinationEnd[offset] = codePoint.value == U')' || isRegexSpace(codePoint.value) ? offset : destinationEnd[codePoint.end];
    }
    // The first "[" after the last "]": the leftmost start of a label that ends at the next "]".
    std::size_t labelStart = std::string_view::npos;
    for (std::size_t offset = 0; offset < line.size(); ++offset) {
        const char byte = line[offset];
        if (byte == '[' && labelStart == std::string_view::npos) {
            labelStart = offset;
            continue;
        }
        if (byte != ']')
            continue;
        const bool hasLabel = labelStart != std::string_view::npos && offset > labelStart + 1;
        labelStart = std::string_view::npos;
        if (!hasLabel || offset + 2 >= line.size() || line[offset + 1] != '(')
            continue;
        const std::size_t end = destinationEnd[offset + 2];
        if (end > offset + 2 && end < line.size() && line[end] == ')')
            return true;
    }
    return false;
}

bool containsStrong(std::string_view line)
{
    if (line.find("**") == std::string_view::npos && line.find("__") == std::string_view::npos)
        return false;
    const auto isDelimiterAt = [&](std::size_t offset) {
        return offset + 1 < line.size() && line[offset] == line[offset + 1] && (line[offset] == '*' || line[offset] == '_');
    };
    // From each offset on: where the next closing delimiter starts, and where the next line
    // terminator starts; filled from the end.
    std::vector<std::size_t> nextDelimiter(line.size() + 1, line.size());
    std::vector<std::size_t> nextTerminator(line.size() + 1, line.size());
    for (std::size_t offset = line.size(); offset-- > 0;) {
        nextDelimiter[offset] = isDelimiterAt(offset) ? offset : nextDelimiter[offset + 1];
        nextTerminator[offset] = nextTerminator[offset + 1];
        if (!isUTF8ContinuationByte(line[offset]) && isLineTerminator(codePointAt(line, offset).value))
            nextTerminator[offset] = offset;
    }
    for (std::size_t opener = 0; opener + 2 < line.size(); ++opener) {
        if (!isDelimiterAt(opener) || isUTF8ContinuationByte(line[opener + 2]))
            continue;
        const CodePoint first = codePointAt(line, opener + 2);
        if (isRegexSpace(first.value))
            continue;
        // ".*?" and "\S?" run up to the first line terminator, every one of which is white space.
        if (nextDelimiter[first.end] <= nextTerminator[first.end] && nextDelimiter[first.end] < line.size())
            return true;
    }
    return false;
}

} // namespace tavlo::MarkdownPatterns
