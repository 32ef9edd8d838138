#include "TavloPreviews/TemplatePiece.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <cassert>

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

// The characters of a text by position: every byte when the text is ASCII without CR LF, else
// its grapheme clusters.
class CharacterPositions {
public:
    explicit CharacterPositions(std::string_view text) : text_(text)
    {
        if (!isEveryByteACharacter(text))
            starts_ = characterStarts(text);
    }

    std::size_t count() const { return starts_.empty() ? text_.size() : starts_.size() - 1; }
    // The byte offset where the character at `position` begins; the text's size for `count()`.
    std::size_t offset(std::size_t position) const { return starts_.empty() ? position : starts_[position]; }
    // Whether the character at `position` is exactly the ASCII character `wanted`.
    bool is(std::size_t position, char wanted) const
    {
        return text_[offset(position)] == wanted && offset(position + 1) == offset(position) + 1;
    }
    std::string_view between(std::size_t from, std::size_t to) const { return text_.substr(offset(from), offset(to) - offset(from)); }

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;
};

// Where the next character that is (or is not) `wanted` stands, at or after positions that never
// decrease from one question to the next: every character is looked at once over all questions.
class NextCharacter {
public:
    NextCharacter(const CharacterPositions& characters, char wanted, bool equal) : characters_(characters), wanted_(wanted), equal_(equal)
    {
    }

    std::size_t atOrAfter(std::size_t position)
    {
        assert(position >= lastQuestion_);
        lastQuestion_ = position;
        if (position <= found_ && hasFound_)
            return found_;
        found_ = position;
        while (found_ < characters_.count() && characters_.is(found_, wanted_) != equal_)
            ++found_;
        hasFound_ = true;
        return found_;
    }

private:
    const CharacterPositions& characters_;
    char wanted_;
    bool equal_;
    std::size_t lastQuestion_ = 0;
    std::size_t found_ = 0;
    bool hasFound_ = false;
};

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

// Literal pieces are the stretches of the template between placeholders, so they are cut from the
// text rather than gathered character by character.
std::vector<TemplatePiece> TemplatePiece::parse(std::string_view templateText)
{
    const std::string text = repairedUTF8(templateText);
    const CharacterPositions characters(text);
    const std::size_t count = characters.count();
    NextCharacter nextClose(characters, '}', true);
    NextCharacter nextOpen(characters, '{', true);
    NextCharacter nextColon(characters, ':', true);
    NextCharacter nextNonColon(characters, ':', false);

    std::vector<TemplatePiece> pieces;
    std::size_t literalStart = 0;
    for (std::size_t index = 0; index < count; ++index) {
        if (!characters.is(index, '{'))
            continue;
        const std::size_t close = nextClose.atOrAfter(index + 1);
        if (close == count)
            break; // no "}" after this "{", nor after any later one
        // The name runs from the first non-colon of the body to the next colon or the "}". A name
        // that holds a "{" is turned down without reading it, and only an accepted name has its
        // argument copied, so every character is read a bounded number of times.
        const std::size_t nameStart = std::min(nextNonColon.atOrAfter(index + 1), close);
        const std::size_t nameEnd = std::min(nextColon.atOrAfter(nameStart), close);
        if (nameStart == close || nextOpen.atOrAfter(nameStart) < nameEnd)
            continue;
        const std::optional<PlaceholderKind> kind = kindOfName(trimmed(characters.between(nameStart, nameEnd), isSpaceOrTab));
        if (!kind)
            continue;
        std::optional<std::string> argument;
        if (nameEnd + 1 < close)
            argument = std::string(characters.between(nameEnd + 1, close));
        if (literalStart < index)
            pieces.push_back(literal(std::string(characters.between(literalStart, index))));
        pieces.push_back(TemplatePiece::placeholder(Placeholder{*kind, std::move(argument)}));
        index = close;
        literalStart = close + 1;
    }
    if (literalStart < count)
        pieces.push_back(literal(std::string(characters.between(literalStart, count))));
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
