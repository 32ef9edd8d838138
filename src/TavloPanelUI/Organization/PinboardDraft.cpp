#include "TavloPanelUI/Organization/PinboardDraft.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloDesign/PinboardSymbols.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"

namespace tavlo {

PinboardDraft PinboardDraft::forNewPinboard(std::span<const Pinboard> manualPinboards)
{
    return PinboardDraft{.color = nextPinboardColor(PinboardMark::usedPaletteIndices(manualPinboards))};
}

PinboardDraft PinboardDraft::forPinboard(const Pinboard& pinboard, const std::unordered_map<HotkeyAction, KeyCombo>& bindings)
{
    const auto bound = bindings.find(HotkeyAction::openPinboard(pinboard.id));
    return PinboardDraft{.name = pinboard.name,
                         .color = PinboardMark::paletteIndex(pinboard),
                         .symbolName = pinboard.symbolName,
                         .shortcut = bound != bindings.end() ? std::optional(bound->second) : std::nullopt};
}

std::string PinboardDraft::trimmedName() const
{
    return std::string(trimmedWhiteSpace(name));
}

std::string PinboardDraft::effectiveName(const Locale& locale) const
{
    std::string trimmed = trimmedName();
    return trimmed.empty() ? OrganizationStrings::editorUntitled(locale) : trimmed;
}

Pinboard PinboardDraft::applied(const Pinboard& pinboard) const
{
    Pinboard copy = pinboard;
    copy.name = trimmedName();
    copy.colorToken = std::string(rawValue(color));
    copy.symbolName = symbolName;
    return copy;
}

bool PinboardDraft::adoptEmoji(std::string_view text)
{
    const std::vector<std::uint32_t> starts = characterStarts(text);
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::string_view character = text.substr(starts[index], starts[index + 1] - starts[index]);
        if (pinboardSymbolIsEmoji(character)) {
            symbolName = std::string(character);
            return true;
        }
    }
    return false;
}

} // namespace tavlo
