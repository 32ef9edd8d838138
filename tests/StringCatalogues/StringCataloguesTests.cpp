// Every text of every module's catalogue, in every language Tavlo offers: the key is there, the text
// takes the English text's arguments (each once, with its kind; a translation may reorder them only
// by position), a text with plural forms has every form the language tells apart, and the words
// are the language's own (a short list of names, units and keycaps read the same in both).
//
// The English comes from where the modules keep it: the rows they build in and the "en" tables
// they ship. The translations are read from the bundles the build installs, as the application
// reads them.
#include "Catalogues/Catalogues.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/PluralCategory.h"
#include "Platform/Text/ResourceBundle.h"
#include "Tavlo/AppStrings.h"
#include "TavloTool/ToolTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::Catalogue;
using testing::Catalogues;
using testing::EnglishText;
using testing::readsTheSameEverywhere;

enum class Kind { text, count };

struct Placeholder {
    std::size_t argument = 0;
    Kind kind = Kind::text;
};

// The placeholders of a format as the catalogues' lookups read them: "%@" a text, "%lld" a count,
// each also by position ("%2$@"), and "%%" a percent sign. None for any other specifier, and for a
// format that mixes positions with sequential placeholders.
std::optional<std::vector<Placeholder>> placeholdersOf(std::string_view format)
{
    std::vector<Placeholder> found;
    std::size_t next = 0;
    bool positional = false;
    bool sequential = false;
    for (std::size_t index = 0; index < format.size(); ++index) {
        if (format[index] != '%')
            continue;
        std::string_view rest = format.substr(index + 1);
        if (rest.starts_with("%")) {
            ++index;
            continue;
        }
        Placeholder placeholder;
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits > 0 && digits < rest.size() && rest[digits] == '$') {
            placeholder.argument = std::stoul(std::string(rest.substr(0, digits))) - 1;
            positional = true;
            rest.remove_prefix(digits + 1);
            index += digits + 1;
        } else {
            placeholder.argument = next++;
            sequential = true;
        }
        if (rest.starts_with("@")) {
            placeholder.kind = Kind::text;
            index += 1;
        } else if (rest.starts_with("lld")) {
            placeholder.kind = Kind::count;
            index += 3;
        } else {
            return std::nullopt;
        }
        found.push_back(placeholder);
    }
    if (positional && sequential)
        return std::nullopt;
    return found;
}

// The arguments an English form passes, by position, and those it passes without showing them (a
// form for exactly 1 that says "this clip" still passes the count).
struct Arguments {
    std::vector<Kind> kinds;
    std::vector<bool> unshown;
};

Arguments argumentsOf(std::string_view form, bool choosesByCount)
{
    Arguments arguments;
    const std::vector<Placeholder> placeholders = placeholdersOf(form).value();
    for (const Placeholder& placeholder : placeholders) {
        if (placeholder.argument >= arguments.kinds.size())
            arguments.kinds.resize(placeholder.argument + 1, Kind::text);
        arguments.kinds[placeholder.argument] = placeholder.kind;
    }
    arguments.unshown.assign(arguments.kinds.size(), false);
    if (choosesByCount && std::find(arguments.kinds.begin(), arguments.kinds.end(), Kind::count) == arguments.kinds.end()) {
        arguments.kinds.push_back(Kind::count);
        arguments.unshown.push_back(true);
    }
    return arguments;
}

std::optional<std::size_t> countAfter(const Arguments& arguments, std::size_t from)
{
    for (std::size_t index = from; index < arguments.kinds.size(); ++index)
        if (arguments.kinds[index] == Kind::count)
            return index;
    return std::nullopt;
}

// Whether a text uses each argument at most once with its kind, and every one but those it may
// leave out.
bool fits(std::string_view text, const Arguments& arguments, std::vector<bool> mayLeaveOut)
{
    const std::optional<std::vector<Placeholder>> placeholders = placeholdersOf(text);
    if (!placeholders)
        return false;
    std::vector<int> uses(arguments.kinds.size(), 0);
    for (const Placeholder& placeholder : *placeholders) {
        if (placeholder.argument >= arguments.kinds.size() || arguments.kinds[placeholder.argument] != placeholder.kind
            || ++uses[placeholder.argument] > 1)
            return false;
    }
    for (std::size_t index = 0; index < uses.size(); ++index)
        if (uses[index] == 0 && !mayLeaveOut[index])
            return false;
    return true;
}

// The categories a language's plural rules tell apart.
std::set<std::string> categoriesOf(const std::string& language)
{
    std::set<std::string> categories;
    for (std::int64_t count = 0; count <= 1000; ++count)
        categories.emplace(pluralCategory(language, count));
    return categories;
}

void addMissingCategories(const nlohmann::json& variants, const std::set<std::string>& categories, const std::string& under,
                          std::vector<std::string>& faults)
{
    for (const std::string& category : categories)
        if (!variants.contains(category))
            faults.push_back("lacks the plural form " + under + category);
}

// What is wrong with a translation (a table's JSON value) of an English text; nothing when it is
// whole.
std::vector<std::string> faultsOf(const EnglishText& english, const nlohmann::json& translation, const std::set<std::string>& categories)
{
    std::vector<std::string> faults;
    // Each text with its depth: 0 a text for every count, 1 a plural form, 2 a form nested by a
    // second count.
    std::vector<std::pair<std::string, int>> texts;
    if (translation.is_string()) {
        texts.emplace_back(translation.get<std::string>(), 0);
    } else if (translation.is_object()) {
        addMissingCategories(translation, categories, "", faults);
        for (const auto& [category, value] : translation.items()) {
            if (value.is_string()) {
                texts.emplace_back(value.get<std::string>(), 1);
                continue;
            }
            if (!value.is_object()) {
                faults.push_back("the plural form " + category + " is neither a text nor forms by a second count");
                continue;
            }
            addMissingCategories(value, categories, category + "/", faults);
            for (const auto& [second, text] : value.items()) {
                if (text.is_string())
                    texts.emplace_back(text.get<std::string>(), 2);
                else
                    faults.push_back("the plural form " + category + "/" + second + " is not a text");
            }
        }
    } else {
        return {"is neither a text nor plural forms"};
    }
    for (const auto& [text, depth] : texts) {
        for (const std::string& form : english.forms) {
            const Arguments arguments = argumentsOf(form, english.choosesByCount);
            std::vector<bool> mayLeaveOut = arguments.unshown;
            // A plural form is chosen by the first count (a nested one by the second too), so it may
            // leave that count out: "bir dakika".
            if (const std::optional<std::size_t> first = countAfter(arguments, 0); depth > 0 && first) {
                mayLeaveOut[*first] = true;
                if (const std::optional<std::size_t> second = countAfter(arguments, *first + 1); depth > 1 && second)
                    mayLeaveOut[*second] = true;
            }
            if (!fits(text, arguments, mayLeaveOut))
                faults.push_back("\"" + text + "\" does not take the arguments of \"" + form + "\"");
        }
        for (const std::string& wording : english.wordings)
            if (text == wording && !readsTheSameEverywhere(wording))
                faults.push_back("\"" + text + "\" is the English text");
    }
    return faults;
}

TEST(StringCatalogues, TheWalkKnowsEveryBundleTheBuildInstalls)
{
    std::set<std::string> installed;
    for (const auto& bundle : std::filesystem::directory_iterator(ResourceBundle::resourceFolder()))
        installed.insert(bundle.path().filename().string());
    EXPECT_EQ(installed, testing::knownBundles());
}

TEST(StringCatalogues, EveryLanguageOfferedHasEveryTextOfEveryCatalogue)
{
    const Catalogues catalogues = testing::everyCatalogue();
    for (const std::string_view offered : MessageLanguage::available()) {
        const std::string language(offered);
        if (language == "en")
            continue;
        SCOPED_TRACE(language);
        EXPECT_EQ(language, "tr") << "the application's and the tool's compiled texts have no wording in this language";
        const std::set<std::string> categories = categoriesOf(language);
        for (const auto& [name, catalogue] : catalogues) {
            SCOPED_TRACE(catalogue.bundle + "/" + language + "/" + catalogue.table);
            const ResourceBundle& bundle = ResourceBundle::named(catalogue.bundle);
            const nlohmann::json translations = testing::tableFile(bundle.folder() / language / (catalogue.table + ".json"));
            ASSERT_TRUE(translations.is_object()) << "the table is not a JSON object of texts";
            std::vector<std::string> faults;
            for (const auto& [key, english] : catalogue.texts) {
                if (!translations.contains(key)) {
                    faults.push_back(key + ": missing; English \"" + english.forms.back() + "\"");
                    continue;
                }
                for (const std::string& fault : faultsOf(english, translations[key], categories))
                    faults.push_back(key + ": " + fault);
                // The table is the one the application reads: a table it rejects shows English.
                const std::optional<ResourceBundle::Entry> entry = bundle.entry(key, catalogue.table, Locale(language));
                if (!entry || entry->localization != language)
                    faults.push_back(key + ": the application does not read this table's text");
            }
            for (const auto& [key, value] : translations.items())
                if (!catalogue.texts.contains(key))
                    faults.push_back(key + ": no English text has this key");
            std::string listed;
            for (const std::string& fault : faults)
                listed += "\n  " + fault;
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;
        }
    }
}

TEST(StringCatalogues, NoTableHoldsAKeyTwice)
{
    for (const auto& file : std::filesystem::recursive_directory_iterator(ResourceBundle::resourceFolder())) {
        if (file.path().extension() == ".json") {
            EXPECT_EQ(testing::repeatedKeys(file.path()), std::vector<std::string>{}) << file.path();
        }
    }
}

// The application's own texts and the tool's are compiled in with their Turkish; their lookup
// fills "%@" in order and knows no positions.
TEST(StringCatalogues, TheCompiledTextsOfTheApplicationAndTheToolHaveTheirTurkishWithTheSamePlaceholdersInOrder)
{
    const auto sequence = [](std::string_view text) {
        std::vector<std::string_view> placeholders;
        for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1))
            placeholders.push_back(text.substr(at, 2));
        return placeholders;
    };
    const auto expectTurkish = [&](std::string_view key, std::string_view english, std::string_view turkish) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(turkish.empty());
        EXPECT_EQ(sequence(turkish), sequence(english));
        EXPECT_TRUE(turkish != english || readsTheSameEverywhere(std::string(english))) << turkish;
    };
    for (const auto table : {AppStrings::launchTable(), AppStrings::shellTable()})
        for (const AppString& entry : table)
            expectTurkish(entry.key, entry.english, entry.turkish);
    std::set<std::string_view> toolKeys;
    for (const ToolText& entry : ToolTexts::table()) {
        EXPECT_TRUE(toolKeys.insert(entry.key).second) << entry.key << " twice: the lookup shows the first";
        expectTurkish(entry.key, entry.english, entry.turkish);
    }
}

// The check itself, on small tables: what it must take and what it must refuse.
TEST(StringCatalogues, TheCheckTakesWholeTranslationsAndNamesEachFault)
{
    const std::set<std::string> turkish = categoriesOf("tr");
    const EnglishText progress{{"%lld of %lld"}, false, {"%lld of %lld"}};
    const EnglishText pasteInto{{"Paste into %@"}, false, {"Paste into %@"}};
    const EnglishText locked{{"This clip is locked. Delete it anyway?", "Some of the %lld clips are locked. Delete them anyway?"},
                             true,
                             {"This clip is locked. Delete it anyway?", "Some of the %lld clips are locked. Delete them anyway?"}};
    const EnglishText html{{"HTML"}, false, {"HTML"}};
    struct Case {
        const EnglishText& english;
        nlohmann::json translation;
        std::size_t faults;
    };
    const Case cases[]{
        {progress, "%2$lld içinden %1$lld", 0},
        {progress, "%lld / %lld", 0},
        {progress, "%1$lld içinden %1$lld", 1}, // one count twice, the other never
        {progress, "%@ / %lld", 1}, // a text where a count goes
        {progress, "%2$lld / %lld", 1}, // positions mixed with sequential placeholders
        {pasteInto, "Şuraya yapıştır: %@", 0},
        {pasteInto, "Yapıştır", 1}, // the name left out
        {pasteInto, "Paste into %@", 1}, // still English
        {locked, nlohmann::json{{"one", "Bu klip kilitli. Yine de silinsin mi?"}, {"other", "%lld klibin bazıları kilitli."}}, 0},
        {locked, nlohmann::json{{"other", "%lld klibin bazıları kilitli."}}, 1}, // no form for exactly 1
        {locked, "Kliplerin bazıları kilitli.", 1}, // a text for every count must show the count
        {html, "HTML", 0},
        {html, 12, 1},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.translation.dump());
        EXPECT_EQ(faultsOf(example.english, example.translation, turkish).size(), example.faults);
    }
}

} // namespace
} // namespace tavlo
