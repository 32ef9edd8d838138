// The application's own language choice in its domain of user defaults.
#include "TavloAppCore/AppLanguageOverride.h"

#include "TavloSettings/InMemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Array = PropertyListValue::Array;

TEST(AppLanguageOverride, ReadsTheFirstEntryOfAListOfTextsOnly)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    AppLanguageOverride language(store);
    // Stored value and expected language. One entry that is no text voids the whole list: "tr"
    // followed by 3 gives no language although the first entry would do, and a bare "tr" outside a
    // list gives none either.
    const std::vector<std::pair<std::optional<PropertyListValue>, std::optional<std::string>>> cases{
        {std::nullopt, std::nullopt},
        {PropertyListValue(Array{"tr", "en"}), "tr"},
        {PropertyListValue(Array{}), std::nullopt},
        {PropertyListValue("tr"), std::nullopt},
        {PropertyListValue(Array{"tr", 3}), std::nullopt},
    };
    for (const auto& [stored, expected] : cases) {
        // Each row replaces the value of the row before under the same key; nullopt stands for no
        // value.
        store->set(stored, "AppleLanguages");
        EXPECT_EQ(language.language(), expected);
    }
}

TEST(AppLanguageOverride, SettingNoneAfterACodeFollowsTheDesktopAgain)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    AppLanguageOverride language(store);
    language.setLanguage("de");
    // A single code is stored as a list of one, the only shape the reader accepts.
    EXPECT_EQ(store->object("AppleLanguages"), PropertyListValue(Array{"de"}));
    EXPECT_EQ(language.language(), "de");
    language.setLanguage(std::nullopt);
    // Choosing none removes the value rather than leaving an empty list behind.
    EXPECT_EQ(store->object("AppleLanguages"), std::nullopt);
    EXPECT_EQ(language.language(), std::nullopt);
}

} // namespace
} // namespace tavlo
