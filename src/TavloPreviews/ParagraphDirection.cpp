// The direction test over code points (not characters or bytes), stopping at the first letter.
#include "TavloPreviews/ParagraphDirection.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

namespace {

constexpr std::size_t scalarsLookedAt = 256;

// The ranges also hold digits and punctuation, so the answer means something only for a code point
// already known to be alphabetic.
bool isRightToLeftLetter(char32_t codePoint)
{
    return (codePoint >= 0x0590 && codePoint <= 0x08FF) || (codePoint >= 0xFB1D && codePoint <= 0xFDFF)
        || (codePoint >= 0x1E800 && codePoint <= 0x1EFFF) || (codePoint >= 0xFE70 && codePoint <= 0xFEFF)
        || (codePoint >= 0x10800 && codePoint <= 0x10FFF);
}

} // namespace

std::optional<ui::LayoutDirection> ParagraphDirection::layoutDirection(std::string_view text)
{
    std::size_t offset = 0;
    for (std::size_t scalar = 0; scalar < scalarsLookedAt && offset < text.size(); ++scalar) {
        // Decoding moves the offset on, which nothing else in the loop does. Ill-formed bytes and
        // non-letters are skipped but count towards the limit: in "12 " followed by a Hebrew
        // letter, the fourth code point decides.
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (!codePoint || !isAlphabetic(*codePoint))
            continue;
        return isRightToLeftLetter(*codePoint) ? ui::LayoutDirection::rightToLeft : ui::LayoutDirection::leftToRight;
    }
    return std::nullopt;
}

ui::View ParagraphDirection::body(ui::Context&, const ui::View& content) const
{
    // Setting no direction at all is what lets the inherited one through.
    if (!direction)
        return content;
    return content.environment(ui::env::layoutDirection, *direction);
}

} // namespace tavlo
