// Each character is its own text, identified by its place from the end and the character, so a
// changed digit is a new view replacing the old one, and the container's transitions roll them.
// A text drops its trailing spaces, so a space ("2 clips") is drawn as a no-break space, which
// keeps its width.
#include "Platform/UI/Text/NumericText.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <vector>

namespace tavlo::ui {
namespace {

// The text's characters as UTF-8 sequences (group separators may take several bytes).
std::vector<std::string> charactersOf(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(length == 1 && lead == ' ' ? std::string("\u00A0") : text.substr(index, length));
        index += length;
    }
    return characters;
}

} // namespace

View NumericText::body(Context& context) const
{
    // A line's height carries a digit fully out of sight.
    const double travel = context.environment(env::font).size;
    const std::vector<std::string> characters = charactersOf(text);
    std::vector<View> cells;
    cells.reserve(characters.size());
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const std::size_t fromEnd = characters.size() - 1 - index;
        cells.push_back(View(makeTransitionNode(Text(characters[index]), Point{0, travel}, Point{0, -travel}))
                            .id(std::to_string(fromEnd) + ":" + characters[index]));
    }
    return HStack(HStackLayout{.spacing = 0}, std::move(cells)).clipped();
}

} // namespace tavlo::ui
