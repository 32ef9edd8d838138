// Stored forms of setting values: what each type writes, and which stored values it accepts.
#include "PreferencesTesting.h"
#include "TavloSettings/ClipSizeLimit.h"
#include "TavloSettings/MenuBarRecentCount.h"
#include "TavloSettings/MergeSeparatorPreference.h"
#include "TavloSettings/PanelDisplay.h"
#include "TavloSettings/PanelTextSize.h"
#include "TavloSettings/PasteDelay.h"
#include "TavloSettings/RetentionPolicyStorage.h"
#include "TavloSettings/SecretKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tavlo {
namespace {

using Array = PropertyListValue::Array;
using Dictionary = PropertyListValue::Dictionary;

// One stored value and what reading it should give. An empty expected value means the stored value
// is refused.
template <typename T> struct ReadCase {
    const char* name;
    PropertyListValue stored;
    std::optional<T> expected;
};

// Callers have to name T, since it cannot be deduced from a braced list. A mismatch does not stop
// the loop, and the trace tells which case it was.
template <typename T> void expectReads(const std::vector<ReadCase<T>>& cases)
{
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(PreferenceStorable<T>::fromPreferenceValue(testCase.stored), testCase.expected);
    }
}

TEST(StoredForms, BooleansAreReadOnlyFromBooleans)
{
    // The numbers 1 and 0 are not taken as true and false, so a stored value has to keep its type
    // to be readable.
    expectReads<bool>({
        {"true", true, true},
        {"false", false, false},
        {"integer 1", 1, std::nullopt},
        {"integer 0", 0, std::nullopt},
        {"text", "true", std::nullopt},
    });
}

TEST(StoredForms, IntegersAreReadFromWholeNumbersThatAreNotBooleans)
{
    // A real is accepted if it has no fraction and fits. -2^63 is exactly the lowest 64-bit
    // integer, but 2^63 is one more than the highest. Converting it or NaN to an integer is
    // undefined in C++, so the range must be checked before the cast. Comparing with the highest
    // integer turned into a double is not enough, because that rounds up to 2^63.
    expectReads<std::int64_t>({
        {"integer", 12, 12},
        {"whole real", 12.0, 12},
        {"fraction", 12.5, std::nullopt},
        {"boolean", true, std::nullopt},
        {"text", "12", std::nullopt},
        {"lowest 64-bit value", -9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
        {"2^63 does not fit", 9223372036854775808.0, std::nullopt},
        {"not a number", std::nan(""), std::nullopt},
    });
}

TEST(StoredForms, StringArraysNeedEveryElementToBeText)
{
    using Strings = std::vector<std::string>;
    // One element of another type makes the whole array unreadable; it is not skipped. An empty
    // array is a valid value and differs from no value.
    expectReads<Strings>({
        {"strings", Array{"en", "tr"}, Strings{"en", "tr"}},
        {"empty", Array{}, Strings{}},
        {"a number inside", Array{"en", 3}, std::nullopt},
        {"a single string", "en", std::nullopt},
    });
}

TEST(StoredForms, EnumerationSetsSkipUnknownNamesAndWriteSortedNames)
{
    // Unlike in a plain string array, an unknown name is dropped and the rest is kept: "x"
    // disappears and the two known kinds remain.
    const auto read = PreferenceStorable<std::set<SecretKind>>::fromPreferenceValue(Array{"idNumbers", "x", "apiKeys"});
    // Has to be fatal, because the next line dereferences the result.
    ASSERT_EQ(read, (std::set<SecretKind>{SecretKind::apiKeys, SecretKind::idNumbers}));
    // The names are written in sorted order although they were read the other way round, so equal
    // sets have equal stored forms.
    EXPECT_EQ(PreferenceStorable<std::set<SecretKind>>::preferenceValue(*read), PropertyListValue(Array{"apiKeys", "idNumbers"}));
    EXPECT_EQ(PreferenceStorable<std::set<SecretKind>>::fromPreferenceValue("apiKeys"), std::nullopt);
}

TEST(StoredForms, EnumerationsMatchTheirCaseNamesExactly)
{
    // No letter case or hyphen is adjusted, and a position is not accepted in place of a name.
    // Renaming a case would therefore make values already stored under the old name unreadable.
    expectReads<PanelTextSize>({
        {"case name", "extraLarge", PanelTextSize::extraLarge},
        {"capital first letter", "ExtraLarge", std::nullopt},
        {"hyphenated", "extra-large", std::nullopt},
        {"position instead of name", 3, std::nullopt},
    });
    EXPECT_EQ(PreferenceStorable<PanelTextSize>::preferenceValue(PanelTextSize::extraLarge), PropertyListValue("extraLarge"));
}

TEST(StoredForms, MenuBarRecentCountIsStoredAsItsNumber)
{
    // Stored as the count itself, not as a case name. A number without a case of its own, like 15,
    // is refused and not moved to the nearest choice; the usual integer rules let 5.0 through and
    // keep true out.
    expectReads<MenuBarRecentCount>({
        {"twenty", 20, MenuBarRecentCount::twenty},
        {"whole real", 5.0, MenuBarRecentCount::five},
        {"fifteen", 15, std::nullopt},
        {"zero", 0, std::nullopt},
        {"boolean", true, std::nullopt},
        {"number as text", "10", std::nullopt},
    });
    EXPECT_EQ(PreferenceStorable<MenuBarRecentCount>::preferenceValue(MenuBarRecentCount::ten), PropertyListValue(10));
}

TEST(StoredForms, ClipSizeLimitIsACountOfAtLeastOneOrUnlimited)
{
    // Reading refuses anything below 1 but does not apply the bounds of clamped(): 5 is read as 5
    // bytes. Clamping is a separate step, so a small stored count survives reading as it is.
    expectReads<ClipSizeLimit>({
        {"unlimited", "unlimited", ClipSizeLimit::unlimited()},
        {"count", 5, ClipSizeLimit::bytes(5)},
        {"whole real, not clamped when read", 12.0, ClipSizeLimit::bytes(12)},
        {"zero", 0, std::nullopt},
        {"negative", -5, std::nullopt},
        {"fraction", 12.5, std::nullopt},
        {"other text", "Unlimited", std::nullopt},
    });
    EXPECT_EQ(PreferenceStorable<ClipSizeLimit>::preferenceValue(ClipSizeLimit::unlimited()), PropertyListValue("unlimited"));
    EXPECT_EQ(PreferenceStorable<ClipSizeLimit>::preferenceValue(ClipSizeLimit::bytes(1'000'000)), PropertyListValue(1'000'000));
}

TEST(StoredForms, PasteDelayIsAutomaticOrPositiveMilliseconds)
{
    // A number is taken as milliseconds, so 250 gives a fixed delay of 250 ms. Zero and negative
    // numbers are refused outright and are not turned into the shortest delay.
    expectReads<PasteDelay>({
        {"automatic", "automatic", PasteDelay::automatic()},
        {"250 ms", 250, PasteDelay::fixed(Duration::milliseconds(250))},
        {"zero", 0, std::nullopt},
        {"negative", -5, std::nullopt},
        {"other text", "auto", std::nullopt},
    });
    // Sub-millisecond parts are truncated, never rounded.
    EXPECT_EQ(PreferenceStorable<PasteDelay>::preferenceValue(PasteDelay::fixed(Duration::microseconds(1400))), PropertyListValue(1));
    EXPECT_EQ(PreferenceStorable<PasteDelay>::preferenceValue(PasteDelay::automatic()), PropertyListValue("automatic"));
}

TEST(StoredForms, PanelDisplayNamesASpecificDisplayAfterItsPrefix)
{
    // The prefix keeps a display's identifier apart from the two fixed words. What follows it is
    // taken as it stands and need not look like a UUID, but it must not be empty.
    expectReads<PanelDisplay>({
        {"focused window", "focusedWindow", PanelDisplay::focusedWindow()},
        {"pointer", "pointer", PanelDisplay::pointer()},
        {"specific", "display:37D8832A-2D66-02CA-B9F7-8F30A301B230", PanelDisplay::specific("37D8832A-2D66-02CA-B9F7-8F30A301B230")},
        {"any text after the prefix", "display:x y", PanelDisplay::specific("x y")},
        {"prefix alone", "display:", std::nullopt},
        {"wrong letter case", "Pointer", std::nullopt},
    });
    EXPECT_EQ(PreferenceStorable<PanelDisplay>::preferenceValue(PanelDisplay::specific("ab")), PropertyListValue("display:ab"));
}

TEST(StoredForms, MergeSeparatorTreatsEverythingAfterTheCustomPrefixAsText)
{
    using Case = MergeSeparatorPreference::Case;
    // With the prefix, "custom:newLine" means the text newLine and not the case of that name. In
    // contrast to a display, nothing after the prefix is allowed and gives an empty separator,
    // while the word without its colon is refused.
    expectReads<MergeSeparatorPreference>({
        {"named", "comma", MergeSeparatorPreference(Case::comma)},
        {"custom with empty text", "custom:", MergeSeparatorPreference::custom("")},
        {"custom text that is a case name", "custom:newLine", MergeSeparatorPreference::custom("newLine")},
        {"the bare word custom", "custom", std::nullopt},
        {"capital first letter", "NewLine", std::nullopt},
        {"prefix in other letter case", "Custom:x", std::nullopt},
    });
    // The spaces around the bar belong to the separator and must not be trimmed.
    EXPECT_EQ(PreferenceStorable<MergeSeparatorPreference>::preferenceValue(MergeSeparatorPreference::custom(" | ")),
              PropertyListValue("custom: | "));
}

TEST(StoredForms, RetentionPolicyIsAMillisecondDictionaryWithoutKeepTagged)
{
    RetentionPolicy policy;
    policy.maxAge = Duration::days(1);
    policy.perKindMaxAge = {{ContentKind::image, Duration::seconds(60)}};
    policy.sensitiveMaxAge = Duration::seconds(300);
    policy.keepPinned = true;
    policy.keepTagged = true;
    const PropertyListValue stored = PreferenceStorable<RetentionPolicy>::preferenceValue(policy);
    // Durations are written in milliseconds: one day is 86,400 s × 1000 = 86,400,000, and 60 s is
    // 60,000. The limit on the count was not set, so it has no member, and keepTagged has none
    // even though it is true here.
    EXPECT_EQ(stored,
              PropertyListValue(Dictionary{
                  {"maxAge", 86'400'000},
                  {"perKindMaxAge", Dictionary{{"image", 60'000}}},
                  {"sensitiveMaxAge", 300'000},
                  {"keepPinned", true},
              }));

    auto readBack = policy;
    // As keepTagged is never written, it comes back as false whatever it was before storing.
    readBack.keepTagged = false;
    EXPECT_EQ(PreferenceStorable<RetentionPolicy>::fromPreferenceValue(stored), readBack);
}

TEST(StoredForms, RetentionLimitsOutsideTheReadableRangeAreStoredClamped)
{
    // The two extremes of a 128-bit count: the top bit alone is the lowest value, and its
    // complement is the highest, about 1.7 × 10^38 attoseconds. With 10^15 attoseconds to a
    // millisecond that is about 1.7 × 10^23 ms, far above the 64-bit maximum of about 9.2 × 10^18.
    const Duration beyondMilliseconds = Duration::attoseconds(~(Duration::Attoseconds(1) << 127));
    const Duration longest = Duration::milliseconds(std::numeric_limits<std::int64_t>::max());
    struct Case {
        const char* name;
        std::function<void(RetentionPolicy&, Duration)> set;
    };
    // Each entry sets a single limit, which lets the ages below run against all three places where
    // an age is stored.
    const std::vector<Case> limits{
        {"maxAge", [](RetentionPolicy& policy, Duration age) { policy.maxAge = age; }},
        {"sensitiveMaxAge", [](RetentionPolicy& policy, Duration age) { policy.sensitiveMaxAge = age; }},
        {"perKindMaxAge",
         [](RetentionPolicy& policy, Duration age) {
             policy.perKindMaxAge = {{ContentKind::text, age}};
         }},
    };
    struct Age {
        const char* name;
        Duration age;
        Duration clamped;
    };
    // The smallest age that can be read back is 1 ms. Half a millisecond would be cut to 0 and
    // then refused, so it is raised to 1, as are zero and negative ages. An age too large for 64
    // bits becomes the longest that fits.
    const std::vector<Age> ages{
        {"half a millisecond", Duration::microseconds(500), Duration::milliseconds(1)},
        {"zero", Duration::zero(), Duration::milliseconds(1)},
        {"negative", Duration::seconds(-5), Duration::milliseconds(1)},
        {"most negative", Duration::attoseconds(Duration::Attoseconds(1) << 127), Duration::milliseconds(1)},
        {"beyond 64-bit milliseconds", beyondMilliseconds, longest},
    };
    for (const Case& limit : limits) {
        for (const auto& [ageName, age, clamped] : ages) {
            SCOPED_TRACE(std::string(limit.name) + ", " + ageName);
            RetentionPolicy policy;
            limit.set(policy, age);
            RetentionPolicy expected;
            limit.set(expected, clamped);
            // Written and read again, because the harm would appear on reading: one limit stored
            // as 0 would make the whole policy unreadable, and the other retention settings would
            // be lost with it.
            EXPECT_EQ(
                PreferenceStorable<RetentionPolicy>::fromPreferenceValue(PreferenceStorable<RetentionPolicy>::preferenceValue(policy)),
                expected);
        }
    }
    // The count has the same floor as the ages: both 0 and -3 come back as 1.
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-3}}) {
        SCOPED_TRACE(count);
        RetentionPolicy policy;
        policy.maxCount = count;
        const auto readBack =
            PreferenceStorable<RetentionPolicy>::fromPreferenceValue(PreferenceStorable<RetentionPolicy>::preferenceValue(policy));
        ASSERT_TRUE(readBack);
        EXPECT_EQ(readBack->maxCount, 1);
    }
}

TEST(StoredForms, RetentionPolicyReadingFailsAsAWholeExceptForUnknownKinds)
{
    // Starts from the two members a policy cannot be read without, then lays the case's own
    // members over them. insert_or_assign matters here: a plain insert would keep the empty
    // perKindMaxAge and drop the one the case supplies.
    const auto withMembers = [](Dictionary members) {
        Dictionary stored{{"keepPinned", false}, {"perKindMaxAge", Dictionary{}}};
        for (auto& [key, value] : members)
            stored.insert_or_assign(key, value);
        return PropertyListValue(stored);
    };
    RetentionPolicy imageOnly;
    imageOnly.perKindMaxAge = {{ContentKind::image, Duration::seconds(1)}};
    RetentionPolicy counted;
    counted.maxCount = 500;
    // A single missing or bad member fails the whole policy. The one exception is a kind with an
    // unknown name: "hologram" is dropped and the image age of 1000 ms is kept. A known kind with
    // a bad age, such as 1.5 for text, still fails everything. The minimal case equals a default
    // policy, in which keepPinned is false and no kind has an age.
    expectReads<RetentionPolicy>({
        {"minimal", withMembers({}), RetentionPolicy{}},
        {"unknown kind skipped", withMembers({{"perKindMaxAge", Dictionary{{"image", 1000}, {"hologram", 5}}}}), imageOnly},
        {"count from a whole real", withMembers({{"maxCount", 500.0}}), counted},
        {"no keepPinned", Dictionary{{"perKindMaxAge", Dictionary{}}}, std::nullopt},
        {"keepPinned as a number", withMembers({{"keepPinned", 1}}), std::nullopt},
        {"no perKindMaxAge", Dictionary{{"keepPinned", true}}, std::nullopt},
        {"zero age", withMembers({{"maxAge", 0}}), std::nullopt},
        {"fractional kind age", withMembers({{"perKindMaxAge", Dictionary{{"text", 1.5}}}}), std::nullopt},
        {"negative count", withMembers({{"maxCount", -1}}), std::nullopt},
        {"not a dictionary", Array{}, std::nullopt},
    });
}

} // namespace
} // namespace tavlo
