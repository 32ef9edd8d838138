// The two hidden settings and the command lines that set and remove them.
#include "TavloSettings/AdvancedSetting.h"

#include "TavloDomain/HashCombiner.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"

namespace tavlo {

std::string_view defaultsFlag(AdvancedSetting::ValueType type)
{
    return type == AdvancedSetting::ValueType::integer ? "-int" : "-string";
}

const std::vector<AdvancedSetting>& AdvancedSetting::all()
{
    static const std::vector<AdvancedSetting> settings = [] {
        const auto& bounds = Preferences::minimumPollIntervalRange;
        const ClosedRange<std::int64_t> milliseconds{bounds.lowerBound.wholeMilliseconds(), bounds.upperBound.wholeMilliseconds()};
        return std::vector<AdvancedSetting>{
            {std::string(rawValue(PreferenceKey::minimumPollInterval)), ValueType::integer, milliseconds, {}, "250"},
            {std::string(rawValue(PreferenceKey::queueInterceptionStrategy)),
             ValueType::string,
             std::nullopt,
             {"carbonHotkey", "eventTap"},
             "eventTap"},
        };
    }();
    return settings;
}

std::string AdvancedSetting::writeCommand() const
{
    return std::string(defaultsTool) + " write " + std::string(TavloPaths::bundleIdentifier) + " " + key + " "
        + std::string(defaultsFlag(type)) + " " + example;
}

std::string AdvancedSetting::deleteCommand() const
{
    return std::string(defaultsTool) + " delete " + std::string(TavloPaths::bundleIdentifier) + " " + key;
}

} // namespace tavlo

std::size_t std::hash<tavlo::AdvancedSetting>::operator()(const tavlo::AdvancedSetting& setting) const noexcept
{
    tavlo::HashCombiner hash;
    hash.add(setting.key).add(setting.type).add(setting.range.has_value());
    if (setting.range)
        hash.add(setting.range->lowerBound).add(setting.range->upperBound);
    return hash.add(setting.values).add(setting.example).value();
}
