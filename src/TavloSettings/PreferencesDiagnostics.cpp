// The settings listing of a diagnostics bundle: what the store holds, without user content.
#include "TavloSettings/Preferences.h"

#include "Platform/Text/Characters.h"

#include <algorithm>
#include <charconv>

namespace tavlo {
namespace {

// Compared with std::string::size, so it counts bytes: 40 still pass, 41 do not.
constexpr std::size_t longestShownText = 40;

// Identifiers such as case names, "display:..." forms and bundle identifiers are shown; anything
// else could be the user's own text.
bool isPlainIdentifier(const std::string& text)
{
    // Empty text passes, because all_of holds for an empty range. Any byte outside ASCII fails, so
    // accented text is reduced to its size.
    return text.size() <= longestShownText && std::all_of(text.begin(), text.end(), [](char character) {
               return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
                   || (character >= '0' && character <= '9') || character == '.' || character == '_' || character == '-'
                   || character == ':';
           });
}

std::string realText(double value)
{
    // The shortest form that reads back as the same double needs at most 24 characters, so the
    // conversion cannot run out of room. No terminator is written, hence the length taken from
    // result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string sizeTemplate(std::size_t count, const char* noun)
{
    return "<" + std::to_string(count) + " " + noun + ">";
}

} // namespace

std::string Preferences::redactedDescription(const PropertyListValue& value)
{
    if (const auto* boolean = value.boolean())
        return *boolean ? "true" : "false";
    if (const auto* integer = value.integer())
        return std::to_string(*integer);
    if (const auto* real = value.real())
        return realText(*real);
    if (const auto* text = value.string()) {
        if (isPlainIdentifier(*text))
            return *text;
        // "com.example.app" is shown as it is, while the space in "Hello world" turns it into
        // "<text, 11 characters>".
        return "<text, " + std::to_string(characterCount(*text)) + " characters>";
    }
    // Elements are never looked at, so even a list of plain identifiers shows only its count.
    if (const auto* array = value.array())
        return sizeTemplate(array->size(), "items");
    if (const auto* dictionary = value.dictionary())
        return sizeTemplate(dictionary->size(), "entries");
    if (const auto* data = value.data())
        return sizeTemplate(data->size(), "bytes");
    // Only a date gets this far.
    return "<value>";
}

std::vector<std::string> Preferences::diagnosticsSummary() const
{
    std::vector<std::string> lines;
    for (const auto key : allCases<PreferenceKey>()) {
        const std::string name(rawValue(key));
        if (const auto stored = defaults().object(name))
            lines.push_back(name + " = " + redactedDescription(*stored));
    }
    // Whole lines are compared; the space after a key sorts below letters and digits, so "ab = "
    // precedes "abc = ".
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace tavlo
