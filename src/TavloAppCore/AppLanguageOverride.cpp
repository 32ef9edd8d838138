#include "TavloAppCore/AppLanguageOverride.h"

#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"

#include <algorithm>

namespace tavlo {

AppLanguageOverride AppLanguageOverride::standard()
{
    return AppLanguageOverride(Preferences::makeDefaults(std::string(TavloPaths::bundleIdentifier)));
}

std::optional<std::string> AppLanguageOverride::language() const
{
    const auto stored = defaults_->object(std::string(key));
    const PropertyListValue::Array* list = stored ? stored->array() : nullptr;
    if (list == nullptr || list->empty())
        return std::nullopt;
    const bool allTexts = std::all_of(list->begin(), list->end(), [](const PropertyListValue& entry) { return entry.string() != nullptr; });
    if (!allTexts)
        return std::nullopt;
    return *list->front().string();
}

void AppLanguageOverride::setLanguage(const std::optional<std::string>& code)
{
    if (code)
        defaults_->set(PropertyListValue(PropertyListValue::Array{PropertyListValue(*code)}), std::string(key));
    else
        defaults_->removeObject(std::string(key));
}

} // namespace tavlo
