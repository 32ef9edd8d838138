#include "TavloPreviews/TemplatePiece.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/HashCombiner.h"

#include <array>

namespace tavlo {

namespace {

using PlaceholderKind = TemplatePiece::Placeholder::Kind;

constexpr std::array<std::string_view, 9> kindNames{
    "date", "time", "dateTime", "clipboard", "clip", "cursor", "input", "choice", "snippet",
};

std::optional<PlaceholderKind> kindOfName(std::string_view name)
{
    if (name == "datetime")
        return PlaceholderKind::dateTime;
    return placeholderKindNamed(name);
}

// For every character position, where the next character equal to `wanted` stands (at or after
// it), the count when there is none.
std::vector<std::size_t> nextPositions(const std::vector<std::string_view>& characters, std::string_view wanted, bool equal)
{
    std::vector<std::size_t> next(characters.size() + 1, characters.size());
    for (std::size_t index = characters.size(); index-- > 0;)
        next[index] = (characters[index] == wanted) == equal ? index : next[index + 1];
    return next;
}

std::string joined(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to)
{
    if (from >= to)
        return {};
    const char* begin = characters[from].data();
    const char* end = characters[to - 1].data() + characters[to - 1].size();
    return std::string(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

std::string_view rawValue(TemplatePiece::Placeholder::Kind kind)
{
    return kindNames[static_cast<std::size_t>(kind)];
}

std::optional<TemplatePiece::Placeholder::Kind> placeholderKindNamed(std::string_view name)
{
    for (std::size_t index = 0; index < kindNames.size(); ++index)
        if (kindNames[index] == name)
            return static_cast<PlaceholderKind>(index);
    return std::nullopt;
}

// The body splits at its first ":" that closes a non-empty piece: colons at the start are skipped.
std::optional<TemplatePiece::Placeholder> TemplatePiece::Placeholder::parse(std::string_view body)
{
    const std::size_t nameStart = body.find_first_not_of(':');
    if (nameStart == std::string_view::npos)
        return std::nullopt;
    const std::size_t colon = body.find(':', nameStart);
    const std::string_view name = body.substr(nameStart, colon == std::string_view::npos ? std::string_view::npos : colon - nameStart);
    if (name.find('{') != std::string_view::npos)
        return std::nullopt;
    const std::optional<PlaceholderKind> kind = kindOfName(trimmed(name, isSpaceOrTab));
    if (!kind)
        return std::nullopt;
    std::optional<std::string> argument;
    if (colon != std::string_view::npos && colon + 1 < body.size())
        argument = std::string(body.substr(colon + 1));
    return Placeholder{*kind, std::move(argument)};
}

std::vector<TemplatePiece> TemplatePiece::parse(std::string_view templateText)
{
    const std::string text = repairedUTF8(templateText);
    std::vector<std::string_view> characters;
    {
        const std::vector<std::uint32_t> starts = isEveryByteACharacter(text) ? std::vector<std::uint32_t>{} : characterStarts(text);
        const std::size_t count = starts.empty() ? text.size() : starts.size() - 1;
        characters.reserve(count);
        for (std::size_t index = 0; index < count; ++index)
            characters.push_back(starts.empty() ? std::string_view(text).substr(index, 1)
                                                : std::string_view(text).substr(starts[index], starts[index + 1] - starts[index]));
    }
    const std::size_t count = characters.size();
    const std::vector<std::size_t> nextClose = nextPositions(characters, "}", true);
    const std::vector<std::size_t> nextOpen = nextPositions(characters, "{", true);
    const std::vector<std::size_t> nextColon = nextPositions(characters, ":", true);
    const std::vector<std::size_t> nextNonColon = nextPositions(characters, ":", false);

    std::vector<TemplatePiece> pieces;
    std::string literalBuffer;
    std::size_t index = 0;
    while (index < count) {
        const std::size_t close = characters[index] == "{" ? nextClose[index + 1] : count;
        if (close == count) {
            literalBuffer.append(characters[index]);
            ++index;
            continue;
        }
        // The name runs from the first non-colon of the body to the next colon or the "}". A name
        // that holds a "{" is turned down without reading it, and only an accepted name has its
        // argument copied, so every character is read a bounded number of times.
        const std::size_t nameStart = std::min(nextNonColon[index + 1], close);
        const std::size_t nameEnd = std::min(nextColon[nameStart], close);
        std::optional<Placeholder> placeholder;
        if (nameStart < close && nextOpen[nameStart] >= nameEnd) {
            if (const std::optional<PlaceholderKind> kind = kindOfName(trimmed(joined(characters, nameStart, nameEnd), isSpaceOrTab))) {
                std::optional<std::string> argument;
                if (nameEnd + 1 < close)
                    argument = joined(characters, nameEnd + 1, close);
                placeholder = Placeholder{*kind, std::move(argument)};
            }
        }
        if (!placeholder) {
            literalBuffer.append(characters[index]);
            ++index;
            continue;
        }
        if (!literalBuffer.empty())
            pieces.push_back(literal(std::move(literalBuffer)));
        literalBuffer.clear();
        pieces.push_back(TemplatePiece::placeholder(std::move(*placeholder)));
        index = close + 1;
    }
    if (!literalBuffer.empty())
        pieces.push_back(literal(std::move(literalBuffer)));
    return pieces;
}

} // namespace tavlo

std::size_t std::hash<tavlo::TemplatePiece>::operator()(const tavlo::TemplatePiece& piece) const noexcept
{
    tavlo::HashCombiner hash;
    if (piece.isLiteral())
        hash.add(0).add(piece.literalText());
    else
        hash.add(1).add(piece.placeholderValue().kind).add(piece.placeholderValue().argument);
    return hash.value();
}
