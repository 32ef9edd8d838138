// The pause before the paste keystroke.
#include "TavloSettings/PasteDelay.h"

namespace tavlo {
namespace {
constexpr const char* automaticText = "automatic";
}

PropertyListValue PreferenceStorable<PasteDelay>::preferenceValue(const PasteDelay& delay)
{
    if (const auto fixed = delay.fixedDelay())
        return PreferenceStorable<Duration>::preferenceValue(*fixed);
    return automaticText;
}

std::optional<PasteDelay> PreferenceStorable<PasteDelay>::fromPreferenceValue(const PropertyListValue& stored)
{
    if (const auto* text = stored.string())
        return *text == automaticText ? std::optional(PasteDelay::automatic()) : std::nullopt;
    const auto delay = PreferenceStorable<Duration>::fromPreferenceValue(stored);
    if (!delay || *delay <= Duration::zero())
        return std::nullopt;
    return PasteDelay::fixed(*delay);
}

} // namespace tavlo
