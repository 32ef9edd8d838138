/*
 * Imports a clip into plain text plus runs of style, then rebuilds it as attributed text with a
 * reduced set of attributes. `convert` drives the steps in a fixed order: measure the source, cut
 * it to the limit, trim trailing newlines, find the dominant size, then translate run by run. Two
 * units are in play: limits and tallies count UTF-16 code units, while run lengths and offsets are
 * bytes of UTF-8. Mixing them up would go unnoticed with ASCII and break on other text.
 */
#include "TavloPreviews/FormattedTextConverter.h"

#include "Platform/Text/PercentEncoding.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Text/HTMLTextImporter.h"
#include "Platform/UI/Text/ImportedRichText.h"
#include "TavloPreviews/RTFTextImporter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

using ui::ImportedRichText;

constexpr double titleTwoRatio = 1.6;
constexpr double titleThreeRatio = 1.2;
const ui::Font titleTwo = ui::Font::system(17, ui::Font::Weight::semibold);
const ui::Font titleThree = ui::Font::system(15, ui::Font::Weight::semibold);

// UTF-16 code units of the UTF-8 character that starts with `lead`.
std::int64_t utf16Units(unsigned char lead)
{
    // A lead byte from 0xF0 starts a four-byte sequence, whose code point lies above U+FFFF and
    // takes a surrogate pair in UTF-16.
    return lead >= 0xF0 ? 2 : 1;
}

std::int64_t utf16Count(std::string_view text)
{
    std::int64_t units = 0;
    for (const char byte : text)
        if (!isUTF8ContinuationByte(byte))
            units += utf16Units(static_cast<unsigned char>(byte));
    return units;
}

// The bytes of the longest prefix of at most `limit` UTF-16 code units. A pair of surrogates
// that the limit would split is left out whole.
std::size_t prefixBytes(std::string_view text, std::int64_t limit)
{
    std::int64_t units = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (isUTF8ContinuationByte(text[offset]))
            continue;
        units += utf16Units(static_cast<unsigned char>(text[offset]));
        // The offset still points at the start of the character that went over, so the cut falls
        // between characters. With limit 3, two letters and an emoji count 1, 2, 4, and the result
        // is 2 bytes.
        if (units > limit)
            return offset;
    }
    return text.size();
}

std::optional<ImportedRichText> imported(std::string_view type, std::string_view data)
{
    if (type == "public.rtf")
        return RTFTextImporter::read(data);
    if (type == "public.html")
        return ui::HTMLTextImporter::read(data);
    return std::nullopt;
}

// A link address as a URL. Addresses with non-ASCII characters ("?yıl=2024", as browsers copy
// them) are read as internationalised addresses: those bytes are percent-encoded first.
std::optional<std::string> linkAddress(const std::string& address)
{
    // The predicate accepts every ASCII byte, including `%`, so escapes already in the address are
    // not encoded a second time.
    std::string encoded = percentEncoded(address, [](unsigned char byte) { return byte < 0x80; });
    // An address that does not parse costs the run its link, but its words stay.
    if (!URL::parse(encoded))
        return std::nullopt;
    return encoded;
}

ui::AttributedText::Attributes attributesOf(const ImportedRichText::Style& style, double baseSize)
{
    ui::AttributedText::Attributes attributes;
    attributes.intents.strong = style.bold;
    attributes.intents.emphasis = style.italic;
    // A base of 0 means no run had a size, and the test avoids dividing by it.
    if (baseSize > 0 && style.pointSize) {
        const double ratio = *style.pointSize / baseSize;
        // The larger threshold is tested first, as a ratio above 1.6 also passes 1.2. With a base
        // of 12, size 20 (1.67) becomes a title 2, 15 (1.25) a title 3, and 14 (1.17) stays body
        // text.
        if (ratio >= titleTwoRatio)
            attributes.font = titleTwo;
        else if (ratio >= titleThreeRatio)
            attributes.font = titleThree;
    }
    attributes.underline = style.underline ? ui::AttributedText::Underline::single : ui::AttributedText::Underline::none;
    attributes.strikethrough = style.strikethrough;
    if (style.link)
        attributes.link = linkAddress(*style.link);
    return attributes;
}

} // namespace

std::optional<FormattedTextConverter::Result> FormattedTextConverter::convert(std::string_view type, std::string_view data)
{
    const std::optional<ImportedRichText> source = imported(type, data);
    if (!source)
        return std::nullopt;
    // Measured before cutting and trimming, so dropping trailing newlines alone does not mark the
    // result as truncated.
    const std::int64_t sourceLength = utf16Count(source->text);
    // Trimming follows the cut because the cut itself can leave newlines at the end.
    const ImportedRichText trimmed = trimmingTrailingNewlines(source->prefix(prefixBytes(source->text, lengthLimit)));
    const double baseSize = dominantFontSize(trimmed);

    Result result;
    std::size_t offset = 0;
    for (const ImportedRichText::Run& run : trimmed.runs) {
        // Run lengths are consecutive byte counts, so `offset` must advance by each one to keep
        // styles on their own words.
        result.text.append(std::string_view(trimmed.text).substr(offset, run.length), attributesOf(run.style, baseSize));
        offset += run.length;
    }
    result.isTruncated = sourceLength > lengthLimit;
    result.sourceLength = sourceLength;
    return result;
}

ImportedRichText FormattedTextConverter::trimmingTrailingNewlines(const ImportedRichText& text)
{
    std::size_t end = text.text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        // Steps back over continuation bytes to the lead byte, since U+2028 and similar breaks
        // take several bytes.
        while (start > 0 && isUTF8ContinuationByte(text.text[start]))
            --start;
        std::size_t cursor = start;
        const std::optional<char32_t> scalar = decodeCodePoint(text.text, cursor);
        if (!scalar || !isNewline(*scalar))
            break;
        end = start;
    }
    return text.prefix(end);
}

double FormattedTextConverter::dominantFontSize(const ImportedRichText& text)
{
    // In the order first met, so that equal totals resolve the same way every time.
    std::vector<std::pair<double, std::int64_t>> tally;
    std::size_t offset = 0;
    for (const ImportedRichText::Run& run : text.runs) {
        const std::string_view piece = std::string_view(text.text).substr(offset, run.length);
        offset += run.length;
        if (!run.style.pointSize)
            continue;
        // Sizes are matched exactly, so 12 and 12.5 are tallied apart.
        auto entry = std::find_if(tally.begin(), tally.end(), [&](const auto& sized) { return sized.first == *run.style.pointSize; });
        if (entry == tally.end())
            entry = tally.insert(tally.end(), {*run.style.pointSize, 0});
        entry->second += utf16Count(piece);
    }
    double best = 0;
    std::int64_t bestTotal = 0;
    for (const auto& [size, total] : tally) {
        // The strict comparison keeps the earlier size on a tie: totals of 40 for size 12 and then
        // 40 for size 18 give 12.
        if (total > bestTotal) {
            best = size;
            bestTotal = total;
        }
    }
    return best;
}

} // namespace tavlo
