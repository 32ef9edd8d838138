// The settings window's search: for each pane the keys of its findable rows, in the order that
// decides which one a query finds first, with further words for some (keywords, option titles),
// and the rows highlighted for keys that have none of their own.
//
// Texts are folded before they are compared (Turkish i forms to "i", then case, diacritics and
// width), so neither of them hinders a match. A query's words must all occur in one key's search
// text, or all in the pane's title; nothing folded is kept between calls, so a change of language
// takes effect on the next keystroke.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {
class Locale;
enum class SettingsPane : std::uint8_t;
} // namespace tavlo

namespace tavlo::settingsui {

class SettingsUIStrings;

// Which rows the window shows that it may not: the Updates section appears only while an update
// component runs, and a search never finds a row that is not there.
struct SettingsSearchScope {
    bool updatesShown = true;
};

// The findable keys of the pane in their order, the shortcuts pane's ending with the titles of
// the global hotkeys.
std::span<const std::string> settingsSearchKeys(SettingsPane pane);
// The keys that also have a keyword text ("settings.search.keywords." and the key without
// "settings.").
std::span<const std::string_view> settingsSearchKeywordKeys();
// The option keys whose titles count as words of the setting; empty for other keys.
std::span<const std::string_view> settingsSearchOptionKeys(std::string_view key);

std::string settingsSearchFold(std::string_view text);
std::vector<std::string> settingsSearchWords(std::string_view query);
// What a key can be found by: its text, its keywords, its options' titles.
std::string settingsSearchText(std::string_view key, const Locale& locale, const SettingsUIStrings& strings);
std::optional<std::string> settingsSearchFirstMatch(SettingsPane pane, const std::vector<std::string>& words, const Locale& locale,
                                                    const SettingsUIStrings& strings, SettingsSearchScope scope = {});
std::vector<SettingsPane> settingsSearchPanes(std::string_view query, const Locale& locale, const SettingsUIStrings& strings,
                                              SettingsSearchScope scope = {});
// The row shown for a matched key: its own, or the row that stands in for a key without one.
std::string settingsSearchHighlightKey(std::string_view key);

} // namespace tavlo::settingsui
