/*
 * Finds settings panes and rows by text. A query is folded and split into words, then each pane is
 * tested by its title and, failing that, by its keys one after another, with each key's search
 * text assembled and folded on the spot. A matched key is finally translated into the key of the
 * row to highlight. The static tables hold only text keys, never translated texts, so they are
 * built once and serve all languages. Query and texts must pass through the same folding, because
 * the comparison itself is a plain substring search.
 */
#include "TavloSettingsUI/SettingsSearch.h"

#include "Platform/Text/Folding.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettingsUI/HotkeyTitles.h"
#include "TavloSettingsUI/SettingsPaneStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace tavlo::settingsui {

namespace {

using Keys = std::vector<std::string>;

// Joins the prefix to each name in the given order, which later decides the first match. For
// example "settings.paste." with "delay" gives "settings.paste.delay"; the dot belongs to the
// prefix.
Keys prefixed(std::string_view prefix, std::initializer_list<std::string_view> names)
{
    Keys keys;
    for (const std::string_view name : names)
        keys.push_back(std::string(prefix) + std::string(name));
    return keys;
}

// Fills one key list per pane. Within a list the order matters, as the first key that matches
// wins; the order of the calls that fill the lists does not.
std::array<Keys, 11> buildSearchKeys()
{
    std::array<Keys, 11> keys;
    // The enumerator's numeric value is the index, so the values must stay within 0 to 10. A new
    // pane needs a larger array here and in settingsSearchKeys, and a pane without a list of its
    // own could be found by its title only.
    const auto set = [&keys](SettingsPane pane, Keys paneKeys) { keys[static_cast<std::size_t>(pane)] = std::move(paneKeys); };
    set(SettingsPane::general,
        prefixed("settings.general.",
                 {"launchAtLogin", "returnAction", "click", "afterPaste", "restore", "moveToTop", "searchMemory", "captureFeedback",
                  "menuBarIcon", "recentCount", "sounds", "haptics", "language", "announceCaptures", "updates.automaticChecks",
                  "updates.automaticInstall", "updates.checkNow"}));
    set(SettingsPane::panel,
        prefixed("settings.panel.",
                 {"layout", "display", "appearance", "solidBackground", "textSize", "numberBadges", "dayDividers", "bestMatch",
                  "shelf.edge", "shelf.width", "shelf.density", "palette.position", "palette.avoidCursor", "palette.size",
                  "palette.previewPane", "palette.rowDensity"}));
    set(SettingsPane::capture,
        prefixed("settings.capture.",
                 {"kinds", "kind.text", "kind.richText", "kind.images", "kind.files", "kind.pdfs", "kind.other", "maxSize", "ocr",
                  "ocrLanguages", "detect", "hexColors", "universalClipboard", "doubleCopy", "duplicates", "ignoredTypes"}));
    set(SettingsPane::privacy,
        prefixed("settings.privacy.",
                 {"appLock", "appLock.timeout", "neverSave", "windowTitles", "content", "respectMarkers", "keepConcealed", "hideSecrets",
                  "secretLifetime", "notSensitive", "oneTimeCodes", "otp.detect", "otp.deleteAfterPaste", "otp.lifetime", "screenCapture",
                  "network", "ledger", "ledger.keep"}));
    set(SettingsPane::history,
        prefixed("settings.history.",
                 {"keepFor", "keepAtMost", "perType", "protectTagged", "clearOnQuit", "clearOnRestart", "clearClipboard", "forget",
                  "eraseAll"}));
    set(SettingsPane::paste,
        prefixed("settings.paste.",
                 {"plainText", "perAppShapes", "resetRemembered", "perAppChains", "chains", "cleanLinks", "cleanLinks.exceptions",
                  "mergeSeparator", "queueOrder", "queueAfterPaste", "hudPosition", "secureInput", "delay"}));
    set(SettingsPane::pinboardsSnippets,
        prefixed("settings.boards.",
                 {"pinboards", "pinnedInHistory", "smart", "tags", "dateFormat", "keywordPrefix", "rememberAnswers", "importSnippets"}));
    // The hotkey titles are appended after the pane's own rows, so a query that fits both finds
    // the pane's row first. A global action without a title key is left out.
    Keys shortcuts = prefixed("settings.shortcuts.",
                              {"global", "panel", "items", "transforms", "passThrough", "quickPaste", "holdToPeek", "peekDelay",
                               "peekStart", "peekTiles", "voiceOverHold", "showSheet", "restoreDefaults"});
    for (const HotkeyAction& action : HotkeyTitles::globalActions())
        if (std::optional<std::string> key = HotkeyTitles::titleKey(action))
            shortcuts.push_back(std::move(*key));
    set(SettingsPane::shortcuts, std::move(shortcuts));
    set(SettingsPane::automation, prefixed("settings.automation.", {"shortcuts", "urlScheme", "confirmLinks", "cli", "appleScript"}));
    Keys data = prefixed("settings.data.",
                         {"storage", "largest", "backups", "backUpNow", "timeMachine", "export", "import", "location", "diagnostics",
                          "debugLogging", "hiddenSettings"});
    // These keys have a different prefix and so need a second call. They name things inside the
    // export and import rows, and the anchor table below leads from them to those rows.
    for (std::string key : prefixed("settings.search.data.", {"exportSettings", "exportDateRange", "exportSensitive", "importSettings"}))
        data.push_back(std::move(key));
    set(SettingsPane::data, std::move(data));
    set(SettingsPane::permissions,
        prefixed("settings.permissions.", {"accessibility", "pasteboard", "copyOnly", "withoutPermission", "runSetup"}));
    return keys;
}

// Each entry must start with "settings.", since settingsSearchText cuts off that many characters
// without checking. The size is written out: with fewer entries than 28 the rest would be empty
// views, with more the code would not compile.
constexpr std::array<std::string_view, 28> keywordKeys{
    "settings.general.launchAtLogin",
    "settings.general.returnAction",
    "settings.general.restore",
    "settings.general.menuBarIcon",
    "settings.general.sounds",
    "settings.general.language",
    "settings.general.updates.automaticChecks",
    "settings.panel.layout",
    "settings.panel.appearance",
    "settings.panel.solidBackground",
    "settings.panel.textSize",
    "settings.capture.maxSize",
    "settings.capture.ocr",
    "settings.privacy.appLock",
    "settings.privacy.neverSave",
    "settings.privacy.windowTitles",
    "settings.privacy.content",
    "settings.privacy.hideSecrets",
    "settings.privacy.oneTimeCodes",
    "settings.privacy.screenCapture",
    "settings.history.keepFor",
    "settings.history.eraseAll",
    "settings.paste.plainText",
    "settings.shortcuts.global",
    "settings.shortcuts.panel",
    "settings.automation.cli",
    "settings.data.backups",
    "settings.permissions.accessibility",
};

using OptionRow = std::pair<std::string_view, std::vector<std::string_view>>;

// Pairs a setting with the keys of its choices, so that typing the name of a choice finds the
// setting. An option key need not extend the setting's key: "settings.panel.shelf.density" lists
// options under "settings.panel.density.". The rows are static because callers receive spans into
// them.
const std::vector<OptionRow>& optionRows()
{
    static const std::vector<OptionRow> rows{
        {"settings.general.returnAction", {"settings.general.returnAction.paste", "settings.general.returnAction.copy"}},
        {"settings.general.captureFeedback", {"settings.general.captureFeedback.menuBarTick"}},
        {"settings.panel.layout", {"settings.panel.layout.shelf", "settings.panel.layout.palette"}},
        {"settings.panel.appearance",
         {"settings.panel.appearance.system", "settings.panel.appearance.light", "settings.panel.appearance.dark"}},
        {"settings.panel.textSize",
         {"settings.panel.textSize.small", "settings.panel.textSize.large", "settings.panel.textSize.extraLarge"}},
        {"settings.panel.shelf.density",
         {"settings.panel.density.compact", "settings.panel.density.comfortable", "settings.panel.density.gallery"}},
        {"settings.panel.palette.position",
         {"settings.panel.palette.position.upperThird", "settings.panel.palette.position.center",
          "settings.panel.palette.position.remember"}},
        {"settings.paste.mergeSeparator",
         {"settings.paste.mergeSeparator.bulletedList", "settings.paste.mergeSeparator.numberedList",
          "settings.paste.mergeSeparator.markdownTableRow", "settings.paste.mergeSeparator.jsonArray"}},
        {"settings.paste.queueOrder", {"settings.paste.queueOrder.fifo", "settings.paste.queueOrder.lifo"}},
        {"settings.boards.pinnedInHistory", {"settings.boards.pinnedInHistory.top"}},
    };
    return rows;
}

// Searchable key first, then the row that is highlighted in its place. The lookup takes a single
// step, so a right-hand key must not itself need translating; none of them appears on the left.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> anchors{{
    {"settings.paste.resetRemembered", "settings.paste.perAppShapes"},
    {"settings.shortcuts.restoreDefaults", "settings.shortcuts.showSheet"},
    {"settings.data.backUpNow", "settings.data.backups"},
    {"settings.data.largest", "settings.data.storage"},
    {"settings.data.debugLogging", "settings.data.diagnostics"},
    {"settings.search.data.exportSettings", "settings.data.export"},
    {"settings.search.data.exportDateRange", "settings.data.export"},
    {"settings.search.data.exportSensitive", "settings.data.export"},
    {"settings.search.data.importSettings", "settings.data.import"},
}};

// Words may occur in any order and inside longer words, so "board" matches "pinboards". An empty
// word list matches everything, which is why both callers deal with that case first.
bool containsEveryWord(std::string_view folded, const std::vector<std::string>& words)
{
    return std::ranges::all_of(words, [folded](const std::string& word) { return folded.find(word) != std::string_view::npos; });
}

// Only keys under the updates prefix depend on the scope, so a new row in that group is covered as
// soon as its key carries the prefix.
bool isShown(std::string_view key, SettingsSearchScope scope)
{
    return scope.updatesShown || !key.starts_with("settings.general.updates.");
}

// Continues behind the inserted text, so a replacement that contains the searched text is not
// replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// The lists are built on the first call and live until the program ends, so the returned span
// stays valid. The pane's value is used as an index without a range check.
std::span<const std::string> settingsSearchKeys(SettingsPane pane)
{
    static const std::array<Keys, 11> keys = buildSearchKeys();
    return keys[static_cast<std::size_t>(pane)];
}

std::span<const std::string_view> settingsSearchKeywordKeys()
{
    return keywordKeys;
}

// A linear search through a short table. The result points into the static rows and needs no copy;
// a key without options gives an empty span, which callers can loop over as it is.
std::span<const std::string_view> settingsSearchOptionKeys(std::string_view key)
{
    const auto found = std::ranges::find(optionRows(), key, &OptionRow::first);
    if (found == optionRows().end())
        return {};
    return found->second;
}

// Both sides of a comparison must go through here. For example "IŞIK" and "ışık" both become
// "isik", so either spelling finds the other.
std::string settingsSearchFold(std::string_view text)
{
    // Before case folding, which would turn "İ" into "i" and a combining dot that the
    // diacritic folding then drops, but leaves "ı" as it is.
    std::string plain(text);
    replaceAll(plain, "ı", "i");
    replaceAll(plain, "İ", "i");
    return folded(plain, {.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true});
}

// Splits at Unicode white space, after folding. For example "  Dark mode" gives "dark" and "mode":
// the leading spaces meet an empty word and add nothing, the space in the middle closes "dark",
// and the end of the text closes "mode".
std::vector<std::string> settingsSearchWords(std::string_view query)
{
    const std::string foldedQuery = settingsSearchFold(query);
    std::vector<std::string> words;
    std::string word;
    std::size_t offset = 0;
    while (offset < foldedQuery.size()) {
        const std::size_t start = offset;
        // Moves the offset past what it read, and the loop relies on that to come to an end, also
        // where the bytes do not decode.
        const std::optional<char32_t> codePoint = decodeCodePoint(foldedQuery, offset);
        if (codePoint && isWhiteSpace(*codePoint)) {
            if (!word.empty())
                words.push_back(std::exchange(word, {}));
        } else {
            // Copies the original bytes instead of encoding the code point again, so a sequence
            // that did not decode stays part of the word.
            word.append(foldedQuery, start, offset - start);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Parts are joined with a space. As query words contain no white space, a word cannot match across
// the seam between two parts.
std::string settingsSearchText(std::string_view key, const Locale& locale, const SettingsUIStrings& strings)
{
    std::string text = strings.string(key, locale);
    // The keyword key drops the leading "settings.": "settings.paste.plainText" becomes
    // "settings.search.keywords.paste.plainText".
    if (std::ranges::find(keywordKeys, key) != keywordKeys.end())
        text += " " + strings.string("settings.search.keywords." + std::string(key.substr(std::string_view("settings.").size())), locale);
    for (const std::string_view option : settingsSearchOptionKeys(key))
        text += " " + strings.string(option, locale);
    return text;
}

// Returns the key itself, which may have no row of its own; pass it through
// settingsSearchHighlightKey before looking for an anchor.
std::optional<std::string> settingsSearchFirstMatch(SettingsPane pane, const std::vector<std::string>& words, const Locale& locale,
                                                    const SettingsUIStrings& strings, SettingsSearchScope scope)
{
    // Without this check an empty query would match the first shown key, since all of no words are
    // always found.
    if (words.empty())
        return std::nullopt;
    // All words must fit one key: if "dark" occurs only in one row's text and "sounds" only in
    // another's, the two together match neither. Visibility is tested before the text is put
    // together, which spares that work for hidden rows.
    for (const std::string& key : settingsSearchKeys(pane))
        if (isShown(key, scope) && containsEveryWord(settingsSearchFold(settingsSearchText(key, locale, strings)), words))
            return key;
    return std::nullopt;
}

// An empty or blank query lists all panes in their usual order. Otherwise the title is tried
// first, and the rows are searched only if it does not hold all the words; words divided between
// title and row do not count.
std::vector<SettingsPane> settingsSearchPanes(std::string_view query, const Locale& locale, const SettingsUIStrings& strings,
                                              SettingsSearchScope scope)
{
    const std::vector<std::string> words = settingsSearchWords(query);
    std::vector<SettingsPane> panes;
    for (const SettingsPane pane : allSettingsPanes()) {
        if (words.empty() || containsEveryWord(settingsSearchFold(strings.string(settingsPaneTitleKey(pane), locale)), words)
            || settingsSearchFirstMatch(pane, words, locale, strings, scope))
            panes.push_back(pane);
    }
    return panes;
}

// A key that is not in the table stands for its own row and comes back unchanged.
std::string settingsSearchHighlightKey(std::string_view key)
{
    const auto found = std::ranges::find(anchors, key, &std::pair<std::string_view, std::string_view>::first);
    return std::string(found == anchors.end() ? key : found->second);
}

} // namespace tavlo::settingsui
