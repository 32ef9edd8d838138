// The settings' value types: bounds, derived values, keyed JSON forms and key names.
#include "TavloSettings/AdvancedSetting.h"
#include "TavloSettings/AppLockTimeout.h"
#include "TavloSettings/ClipSizeLimit.h"
#include "TavloSettings/ClipboardRestorePolicy.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettings/HotkeyPreferenceKey.h"
#include "TavloSettings/LedgerRetention.h"
#include "TavloSettings/MergeSeparatorPreference.h"
#include "TavloSettings/PanelDisplay.h"
#include "TavloSettings/PasteDelay.h"
#include "TavloSettings/SearchMemory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

using nlohmann::json;

TEST(SettingValueTypes, ClipSizeLimitClampsByteCountsOnly)
{
    // Each pair is a byte count and its clamped result. The bounds are 1,000,000 and 500,000,000:
    // 999,999 goes up to the lower one, 600,000,000 comes down to the upper one, and 250,000,000
    // stays as it is.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases{
        {999'999, 1'000'000}, {0, 1'000'000}, {600'000'000, 500'000'000}, {250'000'000, 250'000'000}};
    for (const auto& [count, clamped] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ClipSizeLimit::bytes(count).clamped(), ClipSizeLimit::bytes(clamped));
    }
    EXPECT_EQ(ClipSizeLimit::unlimited().clamped(), ClipSizeLimit::unlimited());
    // The limit is inclusive, and allows() uses the count as given. Had the 100 been clamped to
    // 1,000,000 on the way, 101 bytes would be allowed.
    EXPECT_TRUE(ClipSizeLimit::bytes(100).allows(100));
    EXPECT_FALSE(ClipSizeLimit::bytes(100).allows(101));
    EXPECT_TRUE(ClipSizeLimit::unlimited().allows(std::numeric_limits<std::int64_t>::max()));
}

TEST(SettingValueTypes, PasteDelayClampsFixedDelaysOnly)
{
    // Fixed delays are held between 50 and 500 ms, so 10 ms becomes 50 ms and 2 s becomes 500 ms.
    // The automatic delay carries no number to clamp and comes back unchanged.
    EXPECT_EQ(PasteDelay::fixed(Duration::milliseconds(10)).clamped(), PasteDelay::fixed(Duration::milliseconds(50)));
    EXPECT_EQ(PasteDelay::fixed(Duration::seconds(2)).clamped(), PasteDelay::fixed(Duration::milliseconds(500)));
    EXPECT_EQ(PasteDelay::fixed(Duration::milliseconds(250)).clamped(), PasteDelay::fixed(Duration::milliseconds(250)));
    EXPECT_EQ(PasteDelay::automatic().clamped(), PasteDelay::automatic());
}

TEST(SettingValueTypes, DerivedDurationsAndPolicies)
{
    // Having no interval is different from an interval of zero: a lock at launch only gives no
    // value, whereas a search memory that is off, below, gives a duration of zero.
    EXPECT_EQ(interval(AppLockTimeout::launchOnly), std::nullopt);
    EXPECT_EQ(interval(AppLockTimeout::fifteenMinutes), Duration::seconds(900));
    EXPECT_EQ(duration(SearchMemory::off), Duration::zero());
    // 90 days of 86,400 seconds are 7,776,000 seconds.
    EXPECT_EQ(duration(LedgerRetention::ninetyDays), Duration::seconds(7'776'000));
    // The second argument decides the result for afterAlteredPastes; the policy never overrides
    // it.
    EXPECT_FALSE(shouldRestore(ClipboardRestorePolicy::afterAlteredPastes, false));
    EXPECT_TRUE(shouldRestore(ClipboardRestorePolicy::afterAlteredPastes, true));
    EXPECT_FALSE(shouldRestore(ClipboardRestorePolicy::never, true));
}

TEST(SettingValueTypes, KeyedJSONFormsRoundTrip)
{
    using Case = MergeSeparatorPreference::Case;
    // A value is an object with one member named after its case. The member's own value is an
    // object too, empty for a plain case and otherwise holding what the case carries, such as
    // displayUUID.
    const std::vector<std::pair<PanelDisplay, const char*>> displays{
        {PanelDisplay::focusedWindow(), R"({"focusedWindow":{}})"},
        {PanelDisplay::pointer(), R"({"pointer":{}})"},
        {PanelDisplay::specific("DISPLAY-1"), R"({"specific":{"displayUUID":"DISPLAY-1"}})"},
    };
    for (const auto& [display, text] : displays) {
        SCOPED_TRACE(text);
        json encoded;
        encodeJSON(encoded, display);
        // Compared as parsed JSON, so member order and spacing play no part. The decoding below
        // starts from the encoded value, which closes the round trip.
        EXPECT_EQ(encoded, json::parse(text));
        EXPECT_EQ(decodeJSON<PanelDisplay>(encoded), display);
    }
    const std::vector<std::pair<MergeSeparatorPreference, const char*>> separators{
        {MergeSeparatorPreference(Case::newLine), R"({"newLine":{}})"},
        {MergeSeparatorPreference(Case::jsonArray), R"({"jsonArray":{}})"},
        {MergeSeparatorPreference::custom(""), R"({"custom":{"_0":""}})"},
    };
    for (const auto& [separator, text] : separators) {
        SCOPED_TRACE(text);
        json encoded;
        encodeJSON(encoded, separator);
        EXPECT_EQ(encoded, json::parse(text));
        EXPECT_EQ(decodeJSON<MergeSeparatorPreference>(encoded), separator);
    }
}

TEST(SettingValueTypes, KeyedJSONDecodingCountsOnlyCaseNames)
{
    using Case = MergeSeparatorPreference::Case;
    // Two things are ignored here: the unknown member "colour", which does not count as a second
    // case, and the surplus "x" inside the body of newLine.
    EXPECT_EQ(decodeJSON<MergeSeparatorPreference>(json::parse(R"({"newLine":{"x":1},"colour":true})")),
              MergeSeparatorPreference(Case::newLine));

    // Exactly one recognised case name is required. The first text has two, the other two have
    // none, since "colour" does not count; all three give the same error.
    const std::vector<const char*> wrongCounts{R"({"newLine":{},"tab":{}})", R"({"colour":{}})", "{}"};
    for (const auto* text : wrongCounts) {
        SCOPED_TRACE(text);
        try {
            decodeJSON<MergeSeparatorPreference>(json::parse(text));
            ADD_FAILURE() << "decoded";
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind(), JSONDecodingError::Kind::typeMismatch);
            EXPECT_EQ(error.description(), "Invalid number of keys found, expected one.");
        }
    }
    EXPECT_THROW(decodeJSON<PanelDisplay>(json::parse(R"({"pointer":{},"specific":{"displayUUID":"A"}})")), JSONDecodingError);
    // The right case name is not enough. Decoding also fails when the carried value is missing,
    // when it has the wrong type, or when the body of a case is not an object.
    EXPECT_THROW(decodeJSON<MergeSeparatorPreference>(json::parse(R"({"custom":{}})")), JSONDecodingError);
    EXPECT_THROW(decodeJSON<PanelDisplay>(json::parse(R"({"specific":{"displayUUID":5}})")), JSONDecodingError);
    EXPECT_THROW(decodeJSON<PanelDisplay>(json::parse(R"({"pointer":true})")), JSONDecodingError);
}

TEST(SettingValueTypes, MergeSeparatorsConvertByMeaningNotPosition)
{
    using Case = MergeSeparatorPreference::Case;
    using Separator = MergeOptions::Separator;
    // The two sides are separate types with names that do not fully agree (bulletedList becomes
    // bulletList), so conversion must go case by case. A cast by position would go wrong as soon
    // as either list were reordered.
    EXPECT_EQ(MergeSeparatorPreference(Case::comma).separator(), Separator(Separator::Case::comma));
    EXPECT_EQ(MergeSeparatorPreference(Case::space).separator(), Separator(Separator::Case::space));
    EXPECT_EQ(MergeSeparatorPreference(Case::bulletedList).separator(), Separator(Separator::Case::bulletList));
    EXPECT_EQ(MergeSeparatorPreference::custom("; ").separator(), Separator::custom("; "));
}

TEST(SettingValueTypes, CommandDefaultsCoverEveryCommandButSplit)
{
    const auto bindings = defaultCommandBindings();
    EXPECT_EQ(bindings.size(), 16u);
    EXPECT_FALSE(bindings.contains(CommandID::split));
    EXPECT_EQ(bindings.at(CommandID::merge), (KeyCombo{46, KeyCombo::Modifiers(768)}));
    // The enumerator has a trailing underscore because delete is a C++ keyword; the raw name does
    // not carry it.
    EXPECT_EQ(rawValue(CommandID::delete_), "delete");
}

TEST(SettingValueTypes, HotkeyPreferenceKeysNameTheStorableActionsOnly)
{
    using Case = HotkeyAction::Case;
    // A key exists for the plain actions listed and for pasteRecent from 1 to 10. Positions 0 and
    // 11 fall just outside that range, and an action that runs a transform has no key, so none of
    // these can be stored by name.
    const std::vector<std::pair<HotkeyAction, std::optional<std::string>>> cases{
        {HotkeyAction(Case::togglePanel), "togglePanel"},
        {HotkeyAction(Case::panicWipe), "panicWipe"},
        {HotkeyAction::pasteRecent(1), "pasteRecent.1"},
        {HotkeyAction::pasteRecent(10), "pasteRecent.10"},
        {HotkeyAction::pasteRecent(11), std::nullopt},
        {HotkeyAction::pasteRecent(0), std::nullopt},
        {HotkeyAction::runTransform(TransformID("text.upper")), std::nullopt},
    };
    for (const auto& [action, key] : cases) {
        SCOPED_TRACE(key.value_or("none"));
        EXPECT_EQ(hotkeyPreferenceKey(action), key);
        // The way back is checked only where a key exists, and it must give the very same action,
        // including its position.
        if (key) {
            EXPECT_EQ(hotkeyActionForPreferenceKey(*key), action);
        }
    }
    EXPECT_EQ(storableHotkeyActions().size(), 28u);
    // Leading zeros are refused, so an action has a single spelling. If "pasteRecent.01" were read
    // as position 1, two keys could hold bindings for the same action.
    EXPECT_EQ(hotkeyActionForPreferenceKey("pasteRecent.01"), std::nullopt);
    EXPECT_EQ(hotkeyActionForPreferenceKey("pasteClip"), std::nullopt);
}

TEST(SettingValueTypes, HiddenSettingsNameTheDefaultsTool)
{
    const auto& settings = AdvancedSetting::all();
    // A fatal check, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].range, (ClosedRange<std::int64_t>{100, 1000}));
    // The command shows an example value that lies within the range above and is passed as an
    // integer. The second setting has a list of names instead of a range and passes its example as
    // a string. The delete commands need neither type nor value.
    EXPECT_EQ(settings[0].writeCommand(), "tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -int 250");
    EXPECT_EQ(settings[0].deleteCommand(), "tavlo-defaults delete com.pemtar.Tavlo minimumPollInterval");
    EXPECT_EQ(settings[1].values, (std::vector<std::string>{"carbonHotkey", "eventTap"}));
    EXPECT_EQ(settings[1].writeCommand(), "tavlo-defaults write com.pemtar.Tavlo queueInterceptionStrategy -string eventTap");
    EXPECT_EQ(settings[1].deleteCommand(), "tavlo-defaults delete com.pemtar.Tavlo queueInterceptionStrategy");
}

} // namespace
} // namespace tavlo
