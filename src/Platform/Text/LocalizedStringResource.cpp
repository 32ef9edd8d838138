// Choosing between a translation and the default, and filling in the arguments.
#include "Platform/Text/LocalizedStringResource.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/PluralCategory.h"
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

// Whether the text uses each argument at most once, with its kind, and leaves out none but those
// that `mayLeaveOut` names.
bool fitsArguments(const std::vector<Segment>& text, const std::vector<LocalizationValue::Argument>& arguments,
                   const std::vector<bool>& mayLeaveOut)
{
    std::vector<int> uses(arguments.size(), 0);
    for (const Segment& segment : text) {
        if (!segment.isSpecifier)
            continue;
        if (segment.argument >= arguments.size())
            return false;
        const ArgumentKind expected =
            std::holds_alternative<std::string>(arguments[segment.argument]) ? ArgumentKind::text : ArgumentKind::count;
        if (segment.kind != expected || ++uses[segment.argument] > 1)
            return false;
    }
    for (std::size_t index = 0; index < uses.size(); ++index) {
        if (uses[index] == 0 && !mayLeaveOut[index])
            return false;
    }
    return true;
}

// The arguments any text of the value may leave out: those its default does not show.
std::vector<bool> unshownArguments(const LocalizationValue& value)
{
    std::vector<bool> unshown(value.arguments().size(), false);
    std::fill(unshown.begin() + static_cast<std::ptrdiff_t>(value.shownArgumentCount()), unshown.end(), true);
    return unshown;
}

// The position of the first count among the arguments from `from` on: the first one chooses a plural
// variant, the next one a nested variant.
std::optional<std::size_t> firstCount(const std::vector<LocalizationValue::Argument>& arguments, std::size_t from = 0)
{
    const auto found =
        std::find_if(arguments.begin() + static_cast<std::ptrdiff_t>(std::min(from, arguments.size())), arguments.end(),
                     [](const LocalizationValue::Argument& argument) { return std::holds_alternative<std::int64_t>(argument); });
    if (found == arguments.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - arguments.begin());
}

// Counts are written as the locale writes numbers for people ("10,000", Turkish "10.000").
std::string filledIn(const std::vector<Segment>& segments, const std::vector<LocalizationValue::Argument>& arguments, const Locale& locale)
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
            text += localizedInteger(std::get<std::int64_t>(argument), locale);
    }
    return text;
}

} // namespace

std::string LocalizedStringResource::resolve() const
{
    const std::vector<LocalizationValue::Argument>& arguments = defaultValue.arguments();
    std::vector<bool> mayLeaveOut = unshownArguments(defaultValue);
    if (const std::optional<ResourceBundle::Entry> entry = bundle->entry(key, table, locale)) {
        std::string_view category = "other";
        std::string_view secondCategory = "other";
        const std::optional<std::size_t> pluralCount = firstCount(arguments);
        if (entry->translation.hasPluralVariants() && pluralCount) {
            category = pluralCategory(entry->localization, std::get<std::int64_t>(arguments[*pluralCount]));
            mayLeaveOut[*pluralCount] = true;
            const std::optional<std::size_t> secondCount = firstCount(arguments, *pluralCount + 1);
            if (entry->translation.nestsSecondCount() && secondCount) {
                secondCategory = pluralCategory(entry->localization, std::get<std::int64_t>(arguments[*secondCount]));
                mayLeaveOut[*secondCount] = true;
            }
        }
        const std::optional<std::vector<Segment>> translation = parse(entry->translation.text(category, secondCategory));
        if (translation && fitsArguments(*translation, arguments, mayLeaveOut))
            return filledIn(*translation, arguments, locale);
        bundle->reportUnusableTranslation(key, table, entry->localization, defaultValue.format());
    }
    const std::optional<std::vector<Segment>> builtIn = parse(defaultValue.format());
    assert(builtIn && fitsArguments(*builtIn, arguments, unshownArguments(defaultValue)));
    return filledIn(*builtIn, arguments, locale);
}

} // namespace tavlo
