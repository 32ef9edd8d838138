// The settings listing of a diagnostics bundle: stored values, redacted.
#include "PreferencesTesting.h"
#include "TavloSettings/InMemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using nlohmann::json;

// Checks how stored values appear in a diagnostics bundle, where text that might be the user's
// gives way to its length. The first test redacts single values; the second fills a store and
// compares the whole listing, which adds the choice and order of keys to the same redaction.
TEST(PreferencesDiagnostics, ShowsOnlyWhatCannotCarryUserText)
{
    // The prefix has 8 characters, so 33 more make 41, one past the longest text shown; the first
    // 40 alone pass unchanged.
    const std::string fortyOne = "a.b-c_d:" + std::string(33, 'x');
    // Lengths count characters as a reader sees them, not bytes: an e with a combining accent is 3
    // bytes but 1 character. One space, slash or semicolon hides even a short text.
    const std::vector<std::pair<PropertyListValue, std::string>> cases{
        {true, "true"},
        {false, "false"},
        {1, "1"},
        {500, "500"},
        {0.25, "0.25"},
        {"copyOnly", "copyOnly"},
        {"", ""},
        {"display:" + std::string(36, 'A'), "<text, 44 characters>"},
        {fortyOne.substr(0, 40), fortyOne.substr(0, 40)},
        {fortyOne, "<text, 41 characters>"},
        {";", "<text, 1 characters>"},
        {"with space", "<text, 10 characters>"},
        {"a/b", "<text, 3 characters>"},
        {"çay", "<text, 3 characters>"},
        {"e\xcc\x81", "<text, 1 characters>"},
        {PropertyListValue::Array{"en", "tr"}, "<2 items>"},
        {PropertyListValue::Dictionary{}, "<0 entries>"},
        {PropertyListValue::Data{1, 2, 3}, "<3 bytes>"},
        {Timestamp(0), "<value>"},
    };
    for (const auto& [value, rendered] : cases) {
        SCOPED_TRACE(rendered);
        EXPECT_EQ(Preferences::redactedDescription(value), rendered);
    }
}

TEST(PreferencesDiagnostics, ListsStoredSettingsSortedByKey)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    Preferences preferences(store);
    EXPECT_TRUE(preferences.diagnosticsSummary().empty());

    // Written behind the settings object's back, so the listing must come from the store: 9000
    // appears as it is, not cut to 4000.
    store->set("copyOnly", "pasteMode");
    store->set(9000, "palettePaneWidth");
    store->set(true, "appLockEnabled");
    store->set(true, "allowURLScheme");
    store->set(";", "snippetKeywordPrefix");
    store->set(PropertyListValue::Array{"x"}, "disabledDetections");
    store->set("secret text", "notAPreferenceKey");
    // Assigning the defaults stores an empty dictionary, hence "<0 entries>".
    preferences.globalHotkeys.set(preferences.globalHotkeys.get());
    preferences.minimumPollInterval.set(Duration::milliseconds(250));

    EXPECT_EQ(preferences.diagnosticsSummary(),
              (std::vector<std::string>{
                  "allowURLScheme = true",
                  "appLockEnabled = true",
                  "disabledDetections = <1 items>",
                  "globalHotkeys = <0 entries>",
                  "minimumPollInterval = 250",
                  "palettePaneWidth = 9000",
                  "pasteMode = copyOnly",
                  "snippetKeywordPrefix = <text, 1 characters>",
              }));
}

} // namespace
} // namespace tavlo
