/*
 * Works out a pinboard's colour and draws its sign. of() copies the needed fields out of a
 * pinboard, with the colour from paletteIndex(), and body() chooses among smart symbol, emoji,
 * tinted symbol and dot. The one piece of shared state is the set of symbol names already logged,
 * which lasts as long as the process and is guarded by a mutex.
 */
#include "TavloPanelUI/Organization/PinboardMark.h"

#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/PinboardSymbols.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDomain/Pinboard.h"

#include <mutex>
#include <numeric>
#include <set>

namespace tavlo {
namespace {

// A stored name that is neither a known symbol nor an emoji shows nothing; say so once per name.
void logUnknownSymbolOnce(const std::string& name)
{
    static std::mutex mutex;
    static std::set<std::string> logged;
    const std::scoped_lock lock(mutex);
    // insert() reports true only for a name not yet in the set, so redrawing the same mark does
    // not fill the log.
    if (logged.insert(name).second)
        Logger("com.pemtar.Tavlo", "ui")
            .notice("The pinboard symbol \"{}\" is neither a known symbol nor an emoji; the mark shows nothing", publicValue(name));
}

ui::View symbolImage(const std::string& name, ui::Color tint)
{
    // Checked before drawing, so an unknown name gives an empty view; body() still attaches the
    // pinboard's name to it for accessibility.
    if (!ui::SymbolCatalog::glyph(name)) {
        logUnknownSymbolOnce(name);
        return ui::View();
    }
    return ui::Symbol(name, PinboardMark::symbolPointSize, ui::Font::Weight::medium).foregroundColor(tint);
}

} // namespace

PinboardMark PinboardMark::of(const Pinboard& pinboard, double size)
{
    return {paletteIndex(pinboard), pinboard.symbolName, pinboard.name, size, pinboard.rule.has_value()};
}

bool PinboardMark::isEmoji(std::string_view text)
{
    return pinboardSymbolIsEmoji(text);
}

std::optional<TavloPinboardColor> PinboardMark::paletteIndexNamed(std::string_view token)
{
    return fromRawValue<TavloPinboardColor>(token);
}

TavloPinboardColor PinboardMark::paletteIndex(const Pinboard& pinboard)
{
    if (pinboard.colorToken) {
        if (const std::optional<TavloPinboardColor> named = paletteIndexNamed(*pinboard.colorToken))
            return *named;
        if (*pinboard.colorToken == "signal")
            return TavloPinboardColor::orange;
    }
    const auto& bytes = pinboard.id.uuid().bytes();
    // Starting from 0U keeps the total in an unsigned, not a byte: 16 bytes add up to at most
    // 4080. A sum of 1234 gives 1234 % 8 = 2, the third colour. Changing the palette's length or
    // order would recolour pinboards that store no token.
    const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0U, [](unsigned total, std::uint8_t byte) { return total + byte; });
    constexpr unsigned paletteLength = RawValues<TavloPinboardColor>::texts.size();
    return static_cast<TavloPinboardColor>(sum % paletteLength);
}

std::vector<TavloPinboardColor> PinboardMark::usedPaletteIndices(std::span<const Pinboard> pinboards)
{
    std::vector<TavloPinboardColor> used;
    for (const Pinboard& pinboard : pinboards) {
        // Counts stored colours only. A colour derived from the identifier is left out, though the
        // pinboard is drawn in it.
        if (!pinboard.colorToken)
            continue;
        if (const std::optional<TavloPinboardColor> named = paletteIndexNamed(*pinboard.colorToken))
            used.push_back(*named);
    }
    return used;
}

ui::View PinboardMark::body(ui::Context& context) const
{
    const ui::Color tint = resolve(color, context);
    ui::View content;
    // The order matters: a smart pinboard with its own symbol falls through to the later cases,
    // and emoji are tested before symbols because symbolImage would look them up in the catalog.
    if (isSmart && !symbolName)
        content = symbolImage(std::string(TavloSymbol::smartPinboard), tint);
    else if (symbolName && isEmoji(*symbolName))
        content = ui::Text(*symbolName).font(ui::Font::system(symbolPointSize)).lineLimit(1).fixedSize();
    else if (symbolName)
        content = symbolImage(*symbolName, tint);
    else
        content = ui::View(TavloPinboardDot{.color = color, .name = name, .diameter = size});
    return content.accessibilityElement(ui::AccessibilityChildBehavior::ignore).accessibilityLabel(name);
}

} // namespace tavlo
