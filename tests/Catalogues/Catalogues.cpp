/*
 * Gathers English texts into one map keyed by bundle and table, and measures other texts against
 * it. everyCatalogue() first adds the rows compiled into the modules, then merges the "en" table
 * files into the same entries. englishOnlyTexts() takes the wordings from that map, leaves out
 * those readsTheSameEverywhere() accepts, and subtracts what the language's own tables say.
 */
#include "Catalogues/Catalogues.h"

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/DiagnosticsTexts.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/AutomationTexts.h"
#include "TavloAutomation/TransformTitles.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/PreviewsStrings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string_view>

namespace tavlo::testing {
namespace {

// Texts that read the same in English and Turkish: names of formats, products and units, and
// keycaps as the desktop writes them.
const std::set<std::string, std::less<>> sameInEveryLanguage{
    // Formats, standards and products.
    "AA",
    "AAA",
    "Base64",
    "CSV",
    "HTML",
    "IBAN",
    "JSON",
    "JWT",
    "Markdown",
    "PDF",
    "RTF",
    "Tavlo",
    "URL",
    "UUID",
    "Wayland",
    "X11",
    "XML",
    "YAML",
    "https://example.com/getting-started",
    // Case styles, named by how they look.
    "camelCase",
    "kebab-case",
    "PascalCase",
    "snake_case",
    // Words Turkish took as they are.
    "Emoji",
    "emoji",
    "Panel",
    // Units.
    "GB",
    "KB",
    "MB",
    "ms",
    // Keycaps.
    "Alt",
    "Backspace",
    "Ctrl",
    "Enter",
    "Esc",
    "Shift",
    "Super",
    "Tab",
};

// The form for 1 goes in first: a singular "1 clip" with the format "%lld clips" gives the forms
// {"1 clip", "%lld clips"}, while an empty singular gives one form. A key added again keeps its
// earlier forms and gains the new ones, and choosesByCount follows the last row.
void addRow(Catalogues& catalogues, const std::string& bundle, std::string_view table, std::string_view key, std::string_view format,
            std::string_view singularFormat)
{
    Catalogue& catalogue = catalogues[{bundle, std::string(table)}];
    catalogue.bundle = bundle;
    catalogue.table = table;
    EnglishText& text = catalogue.texts[std::string(key)];
    text.choosesByCount = !singularFormat.empty();
    if (text.choosesByCount)
        text.forms.emplace_back(singularFormat);
    text.forms.emplace_back(format);
    text.wordings = text.forms;
}

void addRows(Catalogues& catalogues, const std::string& bundle, std::span<const CatalogueText> rows)
{
    for (const CatalogueText& row : rows)
        addRow(catalogues, bundle, "Localizable", row.key, row.format, row.singularFormat);
}

} // namespace

nlohmann::json tableFile(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        return nlohmann::json::object();
    // The last argument turns exceptions off, so callers have to check the type of the result
    // before they rely on it.
    return nlohmann::json::parse(stream, nullptr, false);
}

std::vector<std::string> repeatedKeys(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::vector<std::string> repeated;
    std::vector<std::set<std::string>> objects;
    // The callback hears every key as it is parsed, before the finished object keeps just one of
    // each. `objects` is a stack with the key set of each object still open, so {"a": {"one": 1},
    // "b": {"one": 2}} repeats nothing, while {"a": 1, "a": 2} reports "a". A key that stands
    // three times is reported twice.
    const auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start)
            objects.emplace_back();
        else if (event == Event::object_end && !objects.empty())
            objects.pop_back();
        else if (event == Event::key && !objects.empty() && !objects.back().insert(parsed.get<std::string>()).second)
            repeated.push_back(parsed.get<std::string>());
        return true;
    };
    [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(stream, watch, false);
    return repeated;
}

namespace {

// The texts of a table's plural forms, nested ones included.
void collectWordings(const nlohmann::json& value, std::vector<std::string>& into)
{
    // Category names are not collected: {"one": "1 clip", "other": "%lld clips"} adds the two
    // texts alone. Values that are neither text nor object add nothing.
    if (value.is_string())
        into.push_back(value.get<std::string>());
    else if (value.is_object())
        for (const auto& [category, inner] : value.items())
            collectWordings(inner, into);
}

// The English form that shows every argument: the text, or of plural forms the one for "other".
std::string formForEveryCount(const nlohmann::json& value)
{
    // Plural forms can nest, so "other" is followed down until a text is reached; an object
    // without it gives an empty form.
    if (value.is_object())
        return value.contains("other") ? formForEveryCount(value["other"]) : std::string();
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

// Every catalogue the build installs: the English rows the modules build in, and the keys of every
// "en" table (for onboarding and Settings, all of their English).
Catalogues everyCatalogue()
{
    Catalogues catalogues;
    const std::string panel = "TavloKit_TavloPanelUI.bundle";
    for (std::span<const PanelString> family : PanelStringTables::all())
        for (const PanelString& string : family)
            addRow(catalogues, panel, string.table, string.key, string.format, string.singularFormat);
    for (const auto family :
         {PanelStringTables::organizationPinboards(), PanelStringTables::organizationRules(), PanelStringTables::organizationSnippets()})
        for (const PanelString& string : family)
            addRow(catalogues, panel, string.table, string.key, string.format, string.singularFormat);
    for (const PreviewsString& string : PreviewsStrings::entries())
        addRow(catalogues, "TavloKit_TavloPreviews.bundle", "Localizable", string.key, string.format, string.singularFormat);
    addRows(catalogues, "TavloKit_TavloMenuBarUI.bundle", MenuBarStrings::catalogue());
    addRows(catalogues, "TavloKit_TavloDesign.bundle", DesignStrings::catalogue());
    addRows(catalogues, "TavloKit_TavloAppCore.bundle", AppCoreStrings::catalogue());
    addRows(catalogues, "TavloKit_TavloAppCore.bundle", DiagnosticsTexts::catalogue());
    const std::string application(TransformTitles::applicationBundle);
    for (const AutomationTexts::Entry& entry : AutomationTexts::entries())
        addRow(catalogues, application, AutomationTexts::table, entry.key, entry.english, {});
    // The error texts share the table of the entries above. The empty last argument leaves them
    // without a separate form for 1.
    for (const AutomationError::Case errorCase : AutomationError::allCases) {
        const AutomationError error(errorCase);
        addRow(catalogues, application, AutomationTexts::table, error.resourceKey(), error.message(), {});
    }

    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, so a bundle without an "en" folder is passed over.
    std::error_code error;
    for (const auto& bundle : std::filesystem::directory_iterator(ResourceBundle::resourceFolder(), error)) {
        for (const auto& file : std::filesystem::directory_iterator(bundle.path() / "en", error)) {
            const std::string bundleName = bundle.path().filename().string();
            const std::string table = file.path().stem().string();
            Catalogue& catalogue = catalogues[{bundleName, table}];
            catalogue.bundle = bundleName;
            catalogue.table = table;
            const nlohmann::json english = tableFile(file.path());
            for (const auto& [key, value] : english.items()) {
                EnglishText& text = catalogue.texts[key];
                // Forms built in by a module win over the file's, which then adds only its
                // wordings. A key found just in a file gets the single form for "other", and
                // choosesByCount stays false for it, even when the file has plural forms.
                if (text.forms.empty())
                    text.forms.push_back(formForEveryCount(value));
                collectWordings(value, text.wordings);
            }
        }
    }
    return catalogues;
}

const std::set<std::string>& knownBundles()
{
    static const std::set<std::string> bundles{
        "Tavlo.bundle",
        "TavloKit_TavloAppCore.bundle",
        "TavloKit_TavloAutomation.bundle",
        "TavloKit_TavloDesign.bundle",
        "TavloKit_TavloMenuBarUI.bundle",
        "TavloKit_TavloOnboardingUI.bundle",
        "TavloKit_TavloPanelUI.bundle",
        "TavloKit_TavloPreviews.bundle",
        "TavloKit_TavloSettingsUI.bundle",
    };
    return bundles;
}

// Blanks out placeholders and typographic marks, then checks the remaining words one at a time.
// "Tavlo, %@, %@" leaves "Tavlo," and two lone commas: the first trims to a listed name, the
// commas to nothing, so the text passes. "Tavlo panel" fails, since the list has "Panel" and case
// counts.
bool readsTheSameEverywhere(const std::string& text)
{
    if (sameInEveryLanguage.contains(text))
        return true;
    static const std::regex placeholder(R"(%(\d+\$)?(@|lld)|%%)");
    // A space takes the placeholder's place so that its neighbours do not run together into one
    // word.
    std::string spaced = std::regex_replace(text, placeholder, " ");
    // These marks take several bytes in UTF-8, and the trimming below looks at one byte at a time,
    // so it would not remove them.
    for (const std::string_view mark : {"\u2026", "\u201C", "\u201D", "\u00B7"})
        for (std::size_t at = spaced.find(mark); at != std::string::npos; at = spaced.find(mark))
            spaced.replace(at, mark.size(), " ");
    std::istringstream words(spaced);
    for (std::string word; words >> word;) {
        while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
            word.pop_back();
        while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front())))
            word.erase(word.begin());
        // Bytes from 0x80 up count as letters, so words with Turkish letters are seen as words.
        // Anything with a digit is taken for a value: "#3478F6" trims to "3478F6" and passes.
        const bool isWord =
            std::any_of(word.begin(), word.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80; })
            && std::none_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        if (isWord && !sameInEveryLanguage.contains(word))
            return false;
    }
    return true;
}

std::set<std::string> englishOnlyTexts(const std::string& language)
{
    std::set<std::string> english;
    std::vector<std::string> translated;
    for (const auto& [name, catalogue] : everyCatalogue()) {
        // A table the language lacks reads as empty, so its English stays in the result unless
        // another table's translation matches it.
        const nlohmann::json translations =
            tableFile(ResourceBundle::named(catalogue.bundle).folder() / language / (catalogue.table + ".json"));
        if (translations.is_object())
            for (const auto& [key, value] : translations.items())
                collectWordings(value, translated);
        for (const auto& [key, text] : catalogue.texts)
            for (const std::string& wording : text.wordings)
                if (wording.find('%') == std::string::npos && !readsTheSameEverywhere(wording))
                    english.insert(wording);
    }
    // Subtracting waits until all catalogues are read, because an English wording of one may be a
    // proper translation in another.
    for (const std::string& wording : translated)
        english.erase(wording);
    return english;
}

} // namespace tavlo::testing
