// Elision keeps the most characters that fit beside the ellipsis, whichever end it keeps and however
// unevenly wide the characters are: the search for that count starts from a guess made from the
// line's average width, and a guess too long or too short must still end at the same count.
#include "Platform/UI/Text/Elision.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavlo::ui {
namespace {

// "W" is four times as wide as "i", so a text's average width misleads about each of its parts.
class UnevenMeasurer final : public TextMeasurer {
public:
    double advance(std::string_view text, const Font&, double) const override
    {
        double width = 0;
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (text.substr(index).starts_with("\u2026")) {
                width += 6;
                index += 2;
            } else {
                width += text[index] == 'W' ? 12 : text[index] == 'i' ? 3 : 6;
            }
        }
        return width;
    }
    double lineHeight(const Font&) const override { return 12; }
};

std::string trimmedEnd(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string trimmedStart(std::string text)
{
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// The line keeping `kept` characters of an ASCII `text`, as the mode cuts it.
std::string cut(const std::string& text, std::size_t kept, TruncationMode mode)
{
    const std::size_t head = mode == TruncationMode::tail ? kept : mode == TruncationMode::middle ? (kept + 1) / 2 : 0;
    const std::size_t tail = kept - head;
    std::string line = mode == TruncationMode::head ? "" : trimmedEnd(text.substr(0, head));
    line += "\u2026";
    if (mode != TruncationMode::tail)
        line += trimmedStart(text.substr(text.size() - tail));
    return line;
}

// The line with the most characters that fits, found by trying every count.
std::string widestFitting(const std::string& text, double maxWidth, TruncationMode mode, const TextSetter& setter)
{
    for (std::size_t kept = text.size(); kept > 0; --kept) {
        if (TextSetter::fits(setter.width(cut(text, kept, mode)), maxWidth))
            return cut(text, kept, mode);
    }
    return cut(text, 0, mode);
}

TEST(Elision, KeepsTheMostCharactersThatFitHoweverUnevenTheirWidths)
{
    const UnevenMeasurer measurer;
    const TextSetter setter(measurer, Font{}, 0);
    const std::string texts[] = {
        "WWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiWWWWWWWWWW",
        "The quick brown fox jumps over the lazy dog",
        "iWiWiW WiWiWi iiii WWWW  iWWi",
    };
    for (const std::string& text : texts) {
        for (const TruncationMode mode : {TruncationMode::tail, TruncationMode::head, TruncationMode::middle}) {
            for (double maxWidth = 6; maxWidth < setter.width(text); maxWidth += 7) {
                SCOPED_TRACE(text + " in " + std::to_string(maxWidth) + " mode " + std::to_string(static_cast<int>(mode)));
                EXPECT_EQ(elidedLine(text, text, maxWidth, mode, setter), widestFitting(text, maxWidth, mode, setter));
            }
        }
    }
}

} // namespace
} // namespace tavlo::ui
