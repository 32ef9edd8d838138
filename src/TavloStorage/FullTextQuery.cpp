// Splitting a search text into terms and rendering them as one FTS5 expression.
#include "TavloStorage/FullTextQuery.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloStorage/WordCharacters.h"
#include "TavloSupport/SearchText.h"

namespace tavlo {

namespace {

// User-perceived characters, so that a quote or hyphen carrying a combining mark is not taken for
// the bare sign.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    std::vector<std::string_view> characters;
    CharacterIterator iterator(text);
    while (std::optional<std::string_view> character = iterator.next())
        characters.push_back(*character);
    return characters;
}

bool isBlank(std::string_view character)
{
    return isWhiteSpace(firstCodePoint(character));
}

// The text from character `first` up to (not including) character `last`.
std::string joined(const std::vector<std::string_view>& characters, std::size_t first, std::size_t last)
{
    std::string text;
    for (std::size_t index = first; index < last; ++index)
        text.append(characters[index]);
    return text;
}

// One rendering alone, or several joined by `separator` in parentheses.
std::string combined(const std::vector<std::string>& renderings, std::string_view separator)
{
    if (renderings.size() == 1)
        return renderings.front();
    std::string expression = "(";
    for (std::size_t index = 0; index < renderings.size(); ++index) {
        if (index > 0)
            expression.append(separator);
        expression.append(renderings[index]);
    }
    expression.push_back(')');
    return expression;
}

} // namespace

std::vector<FullTextQuery::Term> FullTextQuery::terms(std::string_view text)
{
    std::vector<std::string_view> characters = charactersOf(text);
    std::size_t count = characters.size();
    std::vector<Term> result;
    std::size_t index = 0;
    while (true) {
        while (index < count && isBlank(characters[index]))
            ++index;
        if (index == count)
            break;
        Term term;
        if (characters[index] == "-" && index + 1 < count && !isBlank(characters[index + 1])) {
            term.isNegated = true;
            ++index;
        }
        if (characters[index] == "\"") {
            term.isPhrase = true;
            std::size_t close = index + 1;
            while (close < count && characters[close] != "\"")
                ++close;
            term.text = joined(characters, index + 1, close);
            term.isClosed = close < count;
            index = term.isClosed ? close + 1 : count;
        } else {
            std::size_t end = index;
            while (end < count && !isBlank(characters[end]))
                ++end;
            term.text = joined(characters, index, end);
            index = end;
        }
        result.push_back(std::move(term));
    }
    return result;
}

bool FullTextQuery::isSearchable(std::string_view text)
{
    return WordCharacters::containsWord(text);
}

std::string FullTextQuery::quoted(std::string_view text)
{
    std::string result = "\"";
    for (char byte : text) {
        // FTS5 reads its expression as a C string, so a NUL would cut the quoted term short and
        // leave it unterminated. The tokenizer separates words at NUL as at a blank, so a blank
        // in its place matches the same rows.
        result.push_back(byte == '\0' ? ' ' : byte);
        if (byte == '"')
            result.push_back('"');
    }
    result.push_back('"');
    return result;
}

FullTextQuery::FullTextQuery(std::string_view text)
{
    std::vector<std::string> positive;
    std::vector<std::string> negative;
    for (const Term& term : terms(text)) {
        std::string normalized = SearchText::normalized(term.text);
        if (!isSearchable(normalized))
            continue;
        std::string rendering = quoted(normalized);
        if (!(term.isPhrase && term.isClosed))
            rendering.push_back('*');
        (term.isNegated ? negative : positive).push_back(std::move(rendering));
    }
    if (!positive.empty()) {
        match = combined(positive, " AND ");
        if (!negative.empty())
            match->append(" NOT ").append(combined(negative, " OR "));
        return;
    }
    if (!negative.empty())
        exclusion = combined(negative, " OR ");
}

} // namespace tavlo
