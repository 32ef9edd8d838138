// Completions of the key:value word the user is typing into the query ("type:im" offers Image),
// and the filter words the filter tray adds to the query or takes out of it.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Query/QuerySuggestion.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tavlo {
namespace {

constexpr std::size_t suggestionLimit = 6;

enum class SuggestionKey { kind, app, board, state };

// The keys of the query language and the other words they are known by, Turkish ones among them.
std::optional<SuggestionKey> suggestionKey(const std::string& key)
{
    // The match is exact, so the key must come in normalized, as partialFilter delivers it.
    static constexpr std::array<std::pair<std::string_view, SuggestionKey>, 12> keys{{
        {"type", SuggestionKey::kind},
        {"kind", SuggestionKey::kind},
        {"tur", SuggestionKey::kind},
        {"app", SuggestionKey::app},
        {"uygulama", SuggestionKey::app},
        {"in", SuggestionKey::board},
        {"board", SuggestionKey::board},
        {"pano", SuggestionKey::board},
        {"koleksiyon", SuggestionKey::board},
        {"pinboard", SuggestionKey::board},
        {"is", SuggestionKey::state},
        {"durum", SuggestionKey::state},
    }};
    for (const auto& [word, meaning] : keys)
        if (word == key)
            return meaning;
    return std::nullopt;
}

// Only the text is normalized here; the prefix must be already. An empty prefix fits everything,
// which is why a bare "type:" offers kinds at once.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return SearchText::normalized(text).starts_with(prefix);
}

// The value must be normalized beforehand, as for startsWith.
bool isNamed(std::string_view text, std::string_view value)
{
    return SearchText::normalized(text) == value;
}

// A candidate whose whole name is the value typed comes first, so that Tab completes "type:file"
// to the file kind rather than to the path kind, which only begins with "file".
void exactMatchFirst(std::vector<QuerySuggestion>& suggestions, const std::vector<bool>& exact)
{
    // Two passes over the list keep the order within each group: if only B of A B C is exact, the
    // result is B A C. Each suggestion is moved in just one pass, and both vectors must have the
    // same length.
    std::vector<QuerySuggestion> ordered;
    for (const bool wanted : {true, false})
        for (std::size_t index = 0; index < suggestions.size(); ++index)
            if (exact[index] == wanted)
                ordered.push_back(std::move(suggestions[index]));
    suggestions = std::move(ordered);
}

// Splits at spaces; `keepEmpty` keeps the empty pieces between runs of spaces.
std::vector<std::string> words(const std::string& text, bool keepEmpty)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        std::string piece = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (keepEmpty || !piece.empty())
            pieces.push_back(std::move(piece));
        // The piece after the last space is handled before returning. With keepEmpty, "a "
        // therefore gives "a" and an empty piece, and an empty text gives one empty piece.
        if (space == std::string::npos)
            return pieces;
        start = space + 1;
    }
}

// Undoes words when the empty pieces were kept: "a", "" and "b" become "a  b" again, with both
// spaces.
std::string joined(const std::vector<std::string>& pieces)
{
    std::string text;
    for (std::size_t index = 0; index < pieces.size(); ++index)
        text += (index == 0 ? "" : " ") + pieces[index];
    return text;
}

std::string lowered(std::string text)
{
    // Works byte by byte. The unsigned parameter matters because std::tolower is undefined for
    // negative values other than EOF, and bytes of non-ASCII letters can be negative as plain
    // char.
    std::ranges::transform(text, text.begin(), [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

} // namespace

// Keeps just the last part of the identifier, so "com.example.Notes" becomes "app:Notes". An
// identifier with no parts, such as one made of dots alone, is used whole.
std::string appQueryWord(const std::string& bundleID)
{
    std::string spaced = bundleID;
    std::ranges::replace(spaced, '.', ' ');
    const std::vector<std::string> pieces = words(spaced, false);
    return "app:" + (pieces.empty() ? bundleID : pieces.back());
}

// Looks only at the last word, and only while no space follows it: "cats type:im" gives "type" and
// "im", "cats type:im " gives nothing. The first colon splits, so "in:a:b" has the value "a:b".
std::optional<std::pair<std::string, std::string>> PanelController::partialFilter() const
{
    const std::string typed = typedQuery.get();
    if (typed.empty() || typed.back() == ' ')
        return std::nullopt;
    const std::vector<std::string> pieces = words(typed, false);
    if (pieces.empty())
        return std::nullopt;
    const std::string& last = pieces.back();
    const std::size_t colon = last.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    // The key is normalized for the lookup, while the value stays as typed and is normalized by
    // querySuggestions.
    return std::pair(SearchText::normalized(last.substr(0, colon)), last.substr(colon + 1));
}

std::vector<QuerySuggestion> PanelController::querySuggestions(const Locale& language) const
{
    const auto partial = partialFilter();
    if (!partial)
        return {};
    const std::optional<SuggestionKey> key = suggestionKey(partial->first);
    if (!key)
        return {};
    const std::string value = SearchText::normalized(partial->second);
    std::vector<QuerySuggestion> suggestions;
    std::vector<bool> exact;
    // Fills both vectors together, so that each flag has the index of its suggestion, as
    // exactMatchFirst needs.
    const auto offer = [&](QuerySuggestion suggestion, std::initializer_list<std::string_view> names) {
        suggestions.push_back(std::move(suggestion));
        exact.push_back(std::ranges::any_of(names, [&](std::string_view name) { return isNamed(name, value); }));
    };
    switch (*key) {
    case SuggestionKey::kind:
        for (std::size_t index = 0; index < RawValues<ContentKind>::texts.size(); ++index) {
            // The cast requires the kinds to be numbered from zero in the order of their texts.
            const auto kind = static_cast<ContentKind>(index);
            const std::string_view raw = RawValues<ContentKind>::texts[index];
            const std::string name = kindName(kind, language);
            // Either the translated name or the raw word may match, but the completion is written
            // with the raw word.
            if (startsWith(name, value) || startsWith(raw, value))
                offer({PanelUIStrings::chipType(language) + " " + name, "type:" + std::string(raw), kind}, {name, raw});
        }
        break;
    case SuggestionKey::app: {
        const std::unordered_map<std::string, std::string> names = appNames();
        std::vector<std::pair<std::string, std::string>> apps(names.begin(), names.end());
        // The map has no dependable order, so the names are sorted to keep the list steady between
        // keystrokes.
        std::ranges::sort(apps, [](const auto& left, const auto& right) { return left.second < right.second; });
        for (const auto& [bundleID, name] : apps)
            if (startsWith(name, value) || startsWith(bundleID, value))
                offer({PanelUIStrings::chipApp(language) + " " + name, appQueryWord(bundleID), std::nullopt}, {name, bundleID});
        break;
    }
    case SuggestionKey::board:
        // Boards with a space in their name are left out, because the query is split at spaces and
        // "in:My board" would fall into two words.
        for (const Pinboard& board : app->organization->pinboards.get())
            if (board.name.find(' ') == std::string::npos && startsWith(board.name, value))
                offer({PanelUIStrings::chipIn(language) + " " + board.name, "in:" + board.name, std::nullopt}, {board.name});
        break;
    case SuggestionKey::state: {
        const std::string pinned = PanelUIStrings::chipPinned(language);
        // The English word matches in every language, next to the translated one.
        if (startsWith(pinned, value) || startsWith("pinned", value))
            offer({PanelUIStrings::chipIs(language) + " " + pinned, "is:pinned", std::nullopt}, {pinned, "pinned"});
        break;
    }
    }
    // Reordering comes before the cut; otherwise an exact match in seventh place would be lost.
    exactMatchFirst(suggestions, exact);
    if (suggestions.size() > suggestionLimit)
        suggestions.resize(suggestionLimit);
    return suggestions;
}

// Builds the whole suggestion list to see whether it is empty, but not while an overlay or a lift
// is open.
bool PanelController::showsSuggestions() const
{
    return !app->panel->overlay.get() && !app->panel->lift.get() && !querySuggestions(locale()).empty();
}

void PanelController::acceptSuggestion(const std::string& completion)
{
    // Empty pieces are kept so that the user's spacing survives: accepting "type:image" for "cats
    // type:im" gives "cats  type:image" with both spaces.
    std::vector<std::string> pieces = words(typedQuery.get(), true);
    if (!pieces.empty())
        pieces.pop_back();
    pieces.push_back(completion);
    // The closing space ends the word, so partialFilter finds nothing to complete until another
    // word is typed.
    updateQuery(joined(pieces) + " ");
    if (suggestionHighlight.get() != 0)
        suggestionHighlight.set(0);
}

// Compares whole words without regard to case: "type:image" is found in "cats Type:Image" but not
// in "type:images".
bool PanelController::queryHasWord(const std::string& word) const
{
    const std::string wanted = lowered(word);
    return std::ranges::any_of(words(app->panel->queryText.get(), false), [&](const std::string& each) { return lowered(each) == wanted; });
}

void PanelController::toggleQueryWord(const std::string& word)
{
    std::vector<std::string> present = words(app->panel->queryText.get(), false);
    const std::string wanted = lowered(word);
    const auto found = std::ranges::find_if(present, [&](const std::string& each) { return lowered(each) == wanted; });
    if (found != present.end()) {
        // Takes out the first match only. The rest is joined with single spaces and a closing one,
        // so that further typing starts a new word.
        present.erase(found);
        app->panel->setQueryText(present.empty() ? std::string() : joined(present) + " ");
        return;
    }
    // A new word goes in behind the sources of the existing chips, and the typed text is handed
    // over separately, so the filter isn't simply tacked onto the end of the free text.
    const QueryChip::Chips chips = queryChips();
    std::vector<std::string> sources;
    for (const QueryChip& chip : chips.chips)
        sources.push_back(chip.source);
    sources.push_back(word);
    app->panel->setQueryText(QueryChip::joinedQuery(sources, chips.typedText));
}

} // namespace tavlo
