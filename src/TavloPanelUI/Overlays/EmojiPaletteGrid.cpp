/*
 * Collects the emoji characters by testing a range of code points once, then lays them out as rows
 * of eight plain buttons in a scroll view six cells high. A click hands the button's character to
 * `choose`; the grid keeps no state of its own.
 */
#include "TavloPanelUI/Overlays/EmojiPaletteGrid.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr std::size_t emojiColumns = 8;
constexpr double emojiCell = 26;

// The 26 regional indicators, which stand for flags in pairs and so are not offered singly.
bool isFlagLetter(char32_t codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

} // namespace

const std::vector<std::string>& EmojiPaletteGrid::characters()
{
    // The list is built on the first call; later calls return a reference to the same one.
    static const std::vector<std::string> found = [] {
        std::vector<std::string> list;
        for (char32_t codePoint = 0x2000; codePoint <= 0x1FAFF; ++codePoint) {
            if (!hasEmojiPresentation(codePoint) || isEmojiModifier(codePoint) || isFlagLetter(codePoint))
                continue;
            std::string text;
            appendUTF8(text, codePoint);
            list.push_back(std::move(text));
        }
        return list;
    }();
    return found;
}

ui::View EmojiPaletteGrid::body(ui::Context&) const
{
    const std::vector<std::string>& all = characters();
    std::vector<ui::View> rows;
    for (std::size_t start = 0; start < all.size(); start += emojiColumns) {
        std::vector<ui::View> cells;
        // `min` cuts the last row short: 20 characters would give rows starting at 0, 8 and 16,
        // the last with 4 cells.
        for (std::size_t index = start; index < std::min(all.size(), start + emojiColumns); ++index) {
            const std::string& character = all[index];
            // The closure holds its own copies of the action and the character, so it does not
            // refer back to this grid value.
            cells.push_back(
                ui::Button([choose = choose, character] { choose(character); },
                           ui::Text(character).font(ui::Font::system(16)).frame(ui::FixedFrame{.width = emojiCell, .height = emojiCell}))
                    .buttonStyle(ui::plainButtonStyle())
                    .accessibilityLabel(character));
        }
        rows.push_back(ui::HStack({.spacing = 0}, std::move(cells)));
    }
    return ui::TrackingScrollView(ui::ScrollAxes::vertical, ui::LazyVStack({.estimatedRowHeight = emojiCell}, std::move(rows)))
        .frame(ui::FixedFrame{.width = emojiCell * emojiColumns + 12, .height = emojiCell * 6})
        .testTag("emojiPalette");
}

} // namespace tavlo
