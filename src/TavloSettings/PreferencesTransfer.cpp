// Settings export and import: the "settings.json" document of an archive.
//
// The document is one compact JSON object of the stored transferable settings in their stored
// forms, members sorted by name, "/" written as "\/". Import replaces every transferable setting
// by the document's value or, where the document has none, by the default; it never touches the
// settings that belong to this computer.
#include "TavloSettings/Preferences.h"

#include "TavloDomain/JSONCoding.h"
#include "TavloSettings/SettingsError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavlo {
namespace {

using nlohmann::json;

// The value as JSON, or nothing when JSON cannot carry it (bytes, a date, NaN or an infinity,
// anywhere inside).
std::optional<json> jsonValue(const PropertyListValue& value)
{
    if (const auto* boolean = value.boolean())
        return json(*boolean);
    if (const auto* integer = value.integer())
        return json(*integer);
    if (const auto* real = value.real())
        return std::isfinite(*real) ? std::optional(json(*real)) : std::nullopt;
    if (const auto* text = value.string())
        return json(*text);
    if (const auto* array = value.array()) {
        json elements = json::array();
        for (const auto& element : *array) {
            auto converted = jsonValue(element);
            if (!converted)
                return std::nullopt;
            elements.push_back(std::move(*converted));
        }
        return elements;
    }
    if (const auto* dictionary = value.dictionary()) {
        json members = json::object();
        for (const auto& [key, member] : *dictionary) {
            auto converted = jsonValue(member);
            if (!converted)
                return std::nullopt;
            members[key] = std::move(*converted);
        }
        return members;
    }
    return std::nullopt;
}

// The JSON value as a stored value, or nothing when it holds a null anywhere.
std::optional<PropertyListValue> propertyListValue(const json& value)
{
    switch (value.type()) {
    case json::value_t::boolean:
        return PropertyListValue(value.get<bool>());
    case json::value_t::number_integer:
        return PropertyListValue(value.get<std::int64_t>());
    case json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return PropertyListValue(static_cast<std::int64_t>(number));
        return PropertyListValue(static_cast<double>(number));
    }
    case json::value_t::number_float:
        return PropertyListValue(value.get<double>());
    case json::value_t::string:
        return PropertyListValue(value.get<std::string>());
    case json::value_t::array: {
        PropertyListValue::Array elements;
        elements.reserve(value.size());
        for (const auto& element : value) {
            auto converted = propertyListValue(element);
            if (!converted)
                return std::nullopt;
            elements.push_back(std::move(*converted));
        }
        return elements;
    }
    case json::value_t::object: {
        PropertyListValue::Dictionary members;
        for (const auto& [key, member] : value.items()) {
            auto converted = propertyListValue(member);
            if (!converted)
                return std::nullopt;
            members.emplace(key, std::move(*converted));
        }
        return members;
    }
    default:
        return std::nullopt;
    }
}

// Slashes occur only inside JSON strings, so escaping every one escapes exactly those.
std::string escapingSlashes(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')));
    for (const char character : text) {
        if (character == '/')
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

// Keys whose stored values an import leaves as they are: the device-local settings, and the
// application lock, which only the user may switch off, after authenticating.
std::vector<PreferenceKey> keysKeptByImport()
{
    std::vector<PreferenceKey> kept(deviceLocalPreferenceKeys.begin(), deviceLocalPreferenceKeys.end());
    kept.push_back(PreferenceKey::appLockEnabled);
    return kept;
}

} // namespace

std::string Preferences::exportSettings() const
{
    json document = json::object();
    for (const auto key : transferablePreferenceKeys()) {
        const std::string name(rawValue(key));
        const auto stored = defaults().object(name);
        if (!stored)
            continue;
        auto value = jsonValue(*stored);
        if (!value)
            continue;
        try {
            // Text that is not UTF-8 cannot be written either; such a value is left out alone.
            (void)value->dump();
        } catch (const json::exception&) {
            continue;
        }
        document[name] = std::move(*value);
    }
    return escapingSlashes(document.dump());
}

int Preferences::importSettings(std::string_view text)
{
    json document;
    try {
        document = parseJSONText(text);
    } catch (const JSONDecodingError&) {
        throw SettingsError(SettingsError::Code::corruptData);
    }
    if (!document.is_object())
        throw SettingsError(SettingsError::Code::corruptData);

    std::vector<std::pair<std::string, PropertyListValue>> kept;
    const auto keptKeys = keysKeptByImport();
    for (const auto key : keptKeys) {
        const std::string name(rawValue(key));
        if (auto stored = defaults().object(name))
            kept.emplace_back(name, std::move(*stored));
    }

    resetToDefaults();

    int count = 0;
    for (const auto key : transferablePreferenceKeys()) {
        if (std::find(keptKeys.begin(), keptKeys.end(), key) != keptKeys.end())
            continue;
        const std::string name(rawValue(key));
        const auto member = document.find(name);
        if (member == document.end() || member->is_null())
            continue;
        auto value = propertyListValue(*member);
        if (!value)
            continue;
        defaults().set(std::move(*value), name);
        ++count;
    }
    for (auto& [name, value] : kept)
        defaults().set(std::move(value), name);

    setSyncing(true);
    loadStoredValues();
    setSyncing(false);
    return count;
}

} // namespace tavlo
