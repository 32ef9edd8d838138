// Choosing between a translation and the default, and filling in the arguments.
#include "Platform/Text/LocalizedStringResource.h"

#include "Platform/Text/ResourceBundle.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

namespace tavlo {
namespace {

enum class ArgumentKind { text, count };

// A piece of a parsed format: literal text, or the argument (from 0) a specifier stands for.
struct Segment {
    std::string literal;
    std::size_t argument = 0;
    ArgumentKind kind = ArgumentKind::text;
    bool isSpecifier = false;
};

// "%%", "%@", "%lld" and their positional forms "%N$@", "%N$lld"; none for any other specifier, or
// for a format that mixes positional and sequential ones.
std::optional<std::vector<Segment>> parse(std::string_view format)
{
    std::vector<Segment> segments(1);
    std::size_t nextSequential = 0;
    bool positional = false;
    bool sequential = false;
    std::size_t index = 0;
    while (index < format.size()) {
        const char character = format[index++];
        if (character != '%') {
            segments.back().literal += character;
            continue;
        }
        if (index < format.size() && format[index] == '%') {
            segments.back().literal += '%';
            ++index;
            continue;
        }
        std::size_t position = 0;
        std::size_t digits = index;
        while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9' && position < 1000)
            position = position * 10 + static_cast<std::size_t>(format[digits++] - '0');
        Segment specifier{.isSpecifier = true};
        if (digits > index && digits < format.size() && format[digits] == '$' && position >= 1) {
            specifier.argument = position - 1;
            positional = true;
            index = digits + 1;
        } else {
            specifier.argument = nextSequential++;
            sequential = true;
        }
        const std::string_view rest = format.substr(index);
        if (rest.starts_with("@")) {
            specifier.kind = ArgumentKind::text;
            index += 1;
        } else if (rest.starts_with("lld")) {
            specifier.kind = ArgumentKind::count;
            index += 3;
        } else {
            return std::nullopt;
        }
        segments.push_back(specifier);
        segments.emplace_back();
    }
    if (positional && sequential)
        return std::nullopt;
    return segments;
}

// Whether the translation uses each argument of the default exactly once, with the same kind.
bool matchesDefault(const std::vector<Segment>& translation, const std::vector<LocalizationValue::Argument>& arguments)
{
    std::vector<int> uses(arguments.size(), 0);
    for (const Segment& segment : translation) {
        if (!segment.isSpecifier)
            continue;
        if (segment.argument >= arguments.size())
            return false;
        const ArgumentKind expected = std::holds_alternative<std::string>(arguments[segment.argument]) ? ArgumentKind::text : ArgumentKind::count;
        if (segment.kind != expected || ++uses[segment.argument] > 1)
            return false;
    }
    return std::all_of(uses.begin(), uses.end(), [](int count) { return count == 1; });
}

std::string filledIn(const std::vector<Segment>& segments, const std::vector<LocalizationValue::Argument>& arguments)
{
    std::string text;
    for (const Segment& segment : segments) {
        if (!segment.isSpecifier) {
            text += segment.literal;
            continue;
        }
        const LocalizationValue::Argument& argument = arguments[segment.argument];
        if (const auto* value = std::get_if<std::string>(&argument))
            text += *value;
        else
            text += std::to_string(std::get<std::int64_t>(argument));
    }
    return text;
}

} // namespace

std::string LocalizedStringResource::resolve() const
{
    const std::vector<LocalizationValue::Argument>& arguments = defaultValue.arguments();
    if (const std::optional<ResourceBundle::Entry> entry = bundle->entry(key, table, locale)) {
        const std::optional<std::vector<Segment>> translation = parse(entry->text);
        if (translation && matchesDefault(*translation, arguments))
            return filledIn(*translation, arguments);
        bundle->reportUnusableTranslation(key, table, entry->localization, defaultValue.format());
    }
    const std::optional<std::vector<Segment>> builtIn = parse(defaultValue.format());
    assert(builtIn && matchesDefault(*builtIn, arguments));
    return filledIn(*builtIn, arguments);
}

} // namespace tavlo
