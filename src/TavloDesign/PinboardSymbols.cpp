#include "TavloDesign/PinboardSymbols.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

namespace tavlo {

namespace {

// Below it the Emoji property also marks keycap bases and text signs that read as letters.
constexpr char32_t firstPictographicEmoji = 0x238D;

} // namespace

const std::vector<std::string>& pinboardIconSymbols()
{
    static const std::vector<std::string> symbols{"briefcase", "paintpalette", "link",     "doc.text",
                                                  "envelope",  "person.2",     "cart",     "house",
                                                  "star",      "lightbulb",    "hammer",   "chevron.left.forwardslash.chevron.right",
                                                  "photo",     "book",         "airplane", "heart"};
    return symbols;
}

bool pinboardSymbolIsEmoji(std::string_view symbolName)
{
    if (symbolName.empty())
        return false;
    const char32_t first = firstCodePoint(symbolName);
    return hasEmojiPresentation(first) || (isEmoji(first) && first >= firstPictographicEmoji);
}

} // namespace tavlo
