// The two hidden settings, which no pane edits: what they accept, and the command lines that set
// and remove them with the tavlo-defaults tool installed beside the application.
//
// The settings window lists them and shows both command lines for the user to copy; typed as
// shown, they work. A value set this way takes effect at the next launch.
#pragma once

#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/ClosedRange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct AdvancedSetting {
    enum class ValueType { integer, string };

    // The command-line tool that reads and writes the application's defaults on this system.
    static constexpr std::string_view defaultsTool = "tavlo-defaults";

    std::string key;
    ValueType type;
    // The accepted values of an integer setting; none for a string setting.
    std::optional<ClosedRange<std::int64_t>> range;
    // The suggested values of a string setting; empty for an integer setting.
    std::vector<std::string> values;
    // The value the write command carries.
    std::string example;

    // The hidden settings: minimumPollInterval, then queueInterceptionStrategy.
    static const std::vector<AdvancedSetting>& all();

    // "tavlo-defaults write com.pemtar.Tavlo <key> <type flag> <example>"
    std::string writeCommand() const;
    // "tavlo-defaults delete com.pemtar.Tavlo <key>"
    std::string deleteCommand() const;

    bool operator==(const AdvancedSetting&) const = default;
};

template <> struct RawValues<AdvancedSetting::ValueType> {
    static constexpr std::array<std::string_view, 2> texts{"integer", "string"};
};

// The defaults tool's option for the type: "-int" or "-string".
std::string_view defaultsFlag(AdvancedSetting::ValueType type);

} // namespace tavlo

template <> struct std::hash<tavlo::AdvancedSetting> {
    std::size_t operator()(const tavlo::AdvancedSetting& setting) const noexcept;
};
