// The largest copy that capture keeps.
#include "TavloSettings/ClipSizeLimit.h"

namespace tavlo {
namespace {
constexpr const char* unlimitedText = "unlimited";
}

PropertyListValue PreferenceStorable<ClipSizeLimit>::preferenceValue(const ClipSizeLimit& limit)
{
    if (const auto count = limit.byteCount())
        return *count;
    return unlimitedText;
}

std::optional<ClipSizeLimit> PreferenceStorable<ClipSizeLimit>::fromPreferenceValue(const PropertyListValue& stored)
{
    if (const auto* text = stored.string())
        return *text == unlimitedText ? std::optional(ClipSizeLimit::unlimited()) : std::nullopt;
    const auto count = wholeNumber(stored);
    if (!count || *count < 1)
        return std::nullopt;
    return ClipSizeLimit::bytes(*count);
}

} // namespace tavlo
