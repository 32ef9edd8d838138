/*
 * Translates between a snippet body's text and its placeholder tokens, and gives each token its
 * words and symbol. walkPieces finds the placeholders with parse, and pieces and placeholderCount
 * both run on it, so the two agree on what counts as one. text and templateText go the other way,
 * and readsBackAsItself checks a token by writing it and reading it again. The argument is kept as
 * raw text; inputParts, choiceOptions and argumentNumber interpret it only when asked, without
 * looking at the kind.
 */
#include "TavloPanelUI/Lifts/PlaceholderToken.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"

#include <array>
#include <charconv>
#include <limits>

namespace tavlo {
namespace {

// The order must match Kind: kindNamed turns an index into a kind and name turns a kind into an
// index, so clip is 4 in both.
constexpr std::array<std::string_view, 9> kindNames{"date",   "time",  "datetime", "clipboard", "clip",
                                                    "cursor", "input", "choice",   "snippet"};

std::optional<PlaceholderToken::Kind> kindNamed(std::string_view name)
{
    if (name == "dateTime")
        return PlaceholderToken::Kind::datetime;
    for (std::size_t index = 0; index < kindNames.size(); ++index) {
        if (kindNames[index] == name)
            return static_cast<PlaceholderToken::Kind>(index);
    }
    return std::nullopt;
}

// Empty parts are kept: a||b gives a, an empty part and b, and an empty text gives one empty part.
// The parts are views into text and last only as long as its characters do.
std::vector<std::string_view> splitAtBars(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Walks the body's characters and hands each literal run and each placeholder to `emit`, in order.
// The bytes "{" and "}" are characters of their own unless a combining mark follows them, so the
// walk compares whole characters, as the body's reader does.
template <typename Emit> void walkPieces(std::string_view body, Emit&& emit)
{
    if (body.empty())
        return;
    const std::vector<std::uint32_t> starts = characterStarts(body);
    // The list ends with the body's length, one entry more than there are characters, so
    // starts[index + 1] is valid for the last character too.
    const std::size_t count = starts.size() - 1;
    const auto character = [&](std::size_t index) { return body.substr(starts[index], starts[index + 1] - starts[index]); };
    // The index of the first "}" character at or after each position, found once from the end.
    std::vector<std::size_t> nextClose(count + 1, count);
    // The value count stands for no closing brace. In {date} there are 6 characters, so
    // nextClose[1] is 5 and nextClose[6] is 6.
    for (std::size_t index = count; index-- > 0;)
        nextClose[index] = character(index) == "}" ? index : nextClose[index + 1];
    std::size_t literalStart = 0;
    std::size_t index = 0;
    while (index < count) {
        if (character(index) != "{" || nextClose[index + 1] == count) {
            ++index;
            continue;
        }
        const std::size_t close = nextClose[index + 1];
        const std::string_view inner = body.substr(starts[index + 1], starts[close] - starts[index + 1]);
        std::optional<PlaceholderToken> token = PlaceholderToken::parse(inner);
        if (!token) {
            // Only the brace is passed over. In {a{date} the first brace fails because its inside
            // holds another one, and the walk still finds {date} and emits {a as literal text.
            ++index;
            continue;
        }
        // This call carries the token as well as the literal, so a receiver must look at the
        // literal first; only a call with an empty literal stands for the placeholder itself.
        if (literalStart < starts[index])
            emit(body.substr(literalStart, starts[index] - literalStart), &*token);
        emit(std::string_view(), &*token);
        index = close + 1;
        literalStart = starts[index];
    }
    if (literalStart < body.size())
        emit(body.substr(literalStart), nullptr);
}

} // namespace

std::string_view PlaceholderToken::name(Kind kind)
{
    return kindNames[static_cast<std::size_t>(kind)];
}

std::string_view PlaceholderToken::symbolName(Kind kind)
{
    switch (kind) {
    case Kind::date:
        return "calendar";
    case Kind::time:
        return "clock";
    case Kind::datetime:
        return "calendar.badge.clock";
    case Kind::clipboard:
        return "doc.on.clipboard";
    case Kind::clip:
        return "doc.on.doc";
    case Kind::cursor:
        return "character.cursor.ibeam";
    case Kind::input:
        return "rectangle.and.pencil.and.ellipsis";
    case Kind::choice:
        return "list.bullet";
    case Kind::snippet:
        return TavloSymbol::snippets;
    }
    return "calendar";
}

std::optional<PlaceholderToken> PlaceholderToken::parse(std::string_view inner)
{
    if (inner.find('{') != std::string_view::npos)
        return std::nullopt;
    const std::size_t colon = inner.find(':');
    // Without a colon the length is npos and the whole text is the name.
    const std::optional<Kind> kind = kindNamed(trimmed(inner.substr(0, colon), isSpaceOrTab));
    if (!kind)
        return std::nullopt;
    if (colon == std::string_view::npos)
        return PlaceholderToken{*kind, std::nullopt};
    // Refusing "date:" here means that no token read from text has an empty argument.
    if (colon + 1 == inner.size())
        return std::nullopt;
    // Later colons belong to the argument, so date:HH:mm gives HH:mm.
    return PlaceholderToken{*kind, std::string(inner.substr(colon + 1))};
}

std::vector<PlaceholderToken::Piece> PlaceholderToken::pieces(std::string_view body)
{
    std::vector<Piece> result;
    walkPieces(body, [&](std::string_view literal, const PlaceholderToken* token) {
        if (!literal.empty())
            result.emplace_back(std::string(literal));
        else if (token)
            result.emplace_back(*token);
    });
    return result;
}

std::size_t PlaceholderToken::placeholderCount(std::string_view body)
{
    std::size_t count = 0;
    // The body a{date} causes two calls that carry a token; the test for an empty literal counts
    // it once.
    walkPieces(body, [&](std::string_view literal, const PlaceholderToken* token) { count += literal.empty() && token ? 1 : 0; });
    return count;
}

std::string PlaceholderToken::text(const std::vector<Piece>& pieces)
{
    std::string result;
    for (const Piece& piece : pieces) {
        if (const auto* literal = std::get_if<std::string>(&piece))
            result += *literal;
        else
            result += std::get<PlaceholderToken>(piece).templateText();
    }
    return result;
}

std::string PlaceholderToken::templateText() const
{
    std::string text = "{";
    text += name(kind);
    if (argument) {
        text += ':';
        text += *argument;
    }
    text += '}';
    return text;
}

// A snippet titled a}b is written {snippet:a}b}, which reads as the snippet a and the literal b},
// two pieces, so the answer is false. Comparing the piece also catches an empty argument, which
// comes back as literal text.
bool PlaceholderToken::readsBackAsItself() const
{
    const std::vector<Piece> read = pieces(templateText());
    return read.size() == 1 && read.front() == Piece(*this);
}

std::string PlaceholderToken::label(const Locale& locale) const
{
    const auto withArgument = [&](std::string name) {
        if (argument)
            name += " \u00b7 " + *argument;
        return name;
    };
    switch (kind) {
    case Kind::date:
        return withArgument(OrganizationStrings::placeholderDate(locale));
    case Kind::time:
        return withArgument(OrganizationStrings::placeholderTime(locale));
    case Kind::datetime:
        return withArgument(OrganizationStrings::placeholderDateTime(locale));
    case Kind::clipboard:
        return OrganizationStrings::placeholderClipboard(locale);
    case Kind::cursor:
        return OrganizationStrings::placeholderCursor(locale);
    case Kind::clip:
        return OrganizationStrings::placeholderClipNumber(clipNumber(), locale);
    // An argument such as |Paris has an empty name, so the general word is shown instead of a
    // blank label.
    case Kind::input: {
        std::string name = inputParts().name;
        return name.empty() ? OrganizationStrings::placeholderInput(locale) : name;
    }
    case Kind::choice: {
        const std::vector<std::string> options = choiceOptions();
        if (options.empty())
            return OrganizationStrings::placeholderChoice(locale);
        std::string joined;
        for (const std::string& option : options)
            joined += (joined.empty() ? "" : " / ") + option;
        return joined;
    }
    case Kind::snippet:
        return argument ? *argument : OrganizationStrings::placeholderSnippet(locale);
    }
    return {};
}

PlaceholderToken::InputParts PlaceholderToken::inputParts() const
{
    if (!argument)
        return {};
    const std::size_t bar = argument->find('|');
    if (bar == std::string::npos)
        return {*argument, std::nullopt};
    // Only the first bar separates: City|a|b gives City and a|b, and City| gives a default that is
    // present but empty.
    return {argument->substr(0, bar), argument->substr(bar + 1)};
}

std::vector<std::string> PlaceholderToken::choiceOptions() const
{
    std::vector<std::string> options;
    if (!argument)
        return options;
    for (std::string_view part : splitAtBars(*argument)) {
        const std::string_view option = trimmed(part, isSpaceOrTab);
        if (!option.empty())
            options.emplace_back(option);
    }
    return options;
}

std::optional<std::int64_t> PlaceholderToken::argumentNumber() const
{
    if (!argument)
        return std::nullopt;
    std::string_view digits = *argument;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // A negative number may be one larger in magnitude, as the lowest 64-bit value is
    // -9223372036854775808.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (error != std::errc() || magnitude > limit)
        return std::nullopt;
    // Negating in unsigned arithmetic wraps instead of overflowing, so that lowest value converts
    // too.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace tavlo
