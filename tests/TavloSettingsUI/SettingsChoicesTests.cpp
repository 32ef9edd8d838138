/*
 * Tests the conversions between stored settings data and the choices the settings show. Profiles
 * become an AppRule and back, shapes from three sources become one sorted list of rows, and stored
 * limits become the nearest menu choice that covers them. Storage statistics are grouped into
 * shares, and isStricter decides whether a new policy would remove clips the current one keeps.
 * The functions are called directly on plain values, with no executor or stored state.
 */
#include "TavloAppCore/CuratedShape.h"
#include "TavloDomain/AppProfile.h"
#include "TavloDomain/RememberedShape.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloDomain/StoreStatistics.h"
#include "TavloSettingsUI/SettingsChoices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo::settingsui {
namespace {

using Source = PerAppShapeRow::Source;
using Group = StorageBreakdown::Group;

// Leaves each rule unset, so a test switches on only the fields it is about.
AppProfile profile(std::string bundleID)
{
    return AppProfile{.bundleID = std::move(bundleID),
                      .captureExcluded = false,
                      .defaultShape = std::nullopt,
                      .chain = std::nullopt,
                      .pasteDelay = std::nullopt,
                      .expiresAfter = std::nullopt,
                      .ignoredContent = {}};
}

TEST(AppRule, ReadsTheFirstRuleAProfileExpressesAndAppliesOneBack)
{
    // Three rules at once: the exclusion wins over the ignored content and the expiry, so the
    // profile reads as Nothing.
    AppProfile everything = profile("org.example.app");
    everything.captureExcluded = true;
    everything.ignoredContent = {CaptureContentType::images};
    everything.expiresAfter = Duration::seconds(90);
    EXPECT_EQ(AppRule::of(everything), AppRule{AppRule::Nothing{}});

    AppProfile two = profile("org.example.app");
    // EverythingExcept holds a single content type, so two ignored types cannot be expressed and
    // give no rule. Once an expiry is added, reading moves on to it: 600 seconds become KeepFor
    // 10.
    two.ignoredContent = {CaptureContentType::text, CaptureContentType::images};
    EXPECT_EQ(AppRule::of(two), std::nullopt);
    two.expiresAfter = Duration::seconds(600);
    EXPECT_EQ(AppRule::of(two), AppRule{AppRule::KeepFor{10}});

    // Seconds become whole minutes, rounded down but never below one: 90 / 60 gives 1, and both 30
    // and 0 are raised to 1.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expiries{{30, 1}, {90, 1}, {3600, 60}, {7200, 120}, {0, 1}};
    for (const auto& [seconds, minutes] : expiries) {
        AppProfile expiring = profile("org.example.app");
        expiring.expiresAfter = Duration::seconds(seconds);
        EXPECT_EQ(AppRule::of(expiring), AppRule{AppRule::KeepFor{minutes}}) << seconds;
    }
    // A profile can read as 120 minutes, yet that value is not among the offered choices, so code
    // that shows a rule cannot count on finding it in the list.
    EXPECT_EQ(std::ranges::count(AppRule::choices(), AppRule{AppRule::KeepFor{120}}), 0);
    ASSERT_EQ(AppRule::choices().size(), 9u);
    EXPECT_EQ(AppRule::choices()[3], AppRule{AppRule::EverythingExcept{CaptureContentType::files}});

    AppProfile imagesIgnored = profile("org.example.app");
    imagesIgnored.ignoredContent = {CaptureContentType::images};
    imagesIgnored.defaultShape = PasteShape::plainText;
    // Applying a rule first clears what other rules set, here the ignored images, but leaves
    // unrelated fields such as the default shape alone.
    const AppProfile keeping = AppRule{AppRule::KeepFor{10}}.applied(imagesIgnored);
    EXPECT_TRUE(keeping.ignoredContent.empty());
    EXPECT_EQ(keeping.expiresAfter, Duration::seconds(600));
    EXPECT_EQ(keeping.defaultShape, PasteShape::plainText);
    // Starts from the profile with three rules: the exclusion and expiry go, and files replaces
    // images instead of joining it.
    const AppProfile except = AppRule{AppRule::EverythingExcept{CaptureContentType::files}}.applied(everything);
    EXPECT_FALSE(except.captureExcluded);
    EXPECT_EQ(except.expiresAfter, std::nullopt);
    EXPECT_EQ(except.ignoredContent, std::set{CaptureContentType::files});
}

TEST(PerAppShapeRow, UserRowsHideBuiltInOnesAndEachGroupIsSortedByAppThenKind)
{
    AppProfile editor = profile("org.example.editor");
    editor.defaultShape = PasteShape::plainText;
    AppProfile upper = profile("Org.example.Upper");
    upper.defaultShape = PasteShape::markdown;
    // The middle profile has no default shape and therefore yields no row.
    const std::vector<AppProfile> profiles{editor, profile("org.example.none"), upper};
    const std::vector<RememberedShape> remembered{
        {ContentKind::text, "org.example.editor", PasteShape::quote, Timestamp{}},
        {ContentKind::code, "org.example.editor", PasteShape::codeBlock, Timestamp{}},
    };
    // Both editor entries must disappear, even the link one, although no user or remembered row
    // names that kind: having a row for the app is enough to hide them. The terminal app has no
    // such row and keeps both of its entries.
    const std::vector<CuratedShape> curated{
        {"org.example.editor", ContentKind::link, PasteShape::titledLink},
        {"org.example.editor", std::nullopt, PasteShape::html},
        {"org.example.terminal", ContentKind::text, PasteShape::plainText},
        {"org.example.terminal", std::nullopt, PasteShape::plainText},
    };
    const std::vector<PerAppShapeRow> rows = PerAppShapeRow::rows(profiles, remembered, curated);
    // An id is app, kind and source, with * for a row that covers any kind. Groups come in the
    // order you, remembered, tavlo. Inside a group the app is compared with case, so Org sorts
    // before org, and then the kind, so code comes before text although it was given second.
    const std::vector<std::string> ids{
        "Org.example.Upper|*|you",
        "org.example.editor|*|you",
        "org.example.editor|code|remembered",
        "org.example.editor|text|remembered",
        "org.example.terminal|*|tavlo",
        "org.example.terminal|text|tavlo",
    };
    ASSERT_EQ(rows.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(rows[i].id(), ids[i]);
    // The shape is part of equality but not of the id, so a row keeps its identity when its shape
    // is changed.
    PerAppShapeRow reshaped = rows[1];
    reshaped.shape = PasteShape::html;
    EXPECT_EQ(reshaped.id(), rows[1].id());
    EXPECT_NE(reshaped, rows[1]);
    EXPECT_EQ(fromRawValue<Source>("tavlo"), Source::tavlo);
    EXPECT_EQ(fromRawValue<Source>("Tavlo"), std::nullopt);
}

TEST(RetentionChoices, AStoredValueReadsAsTheFirstChoiceThatReachesIt)
{
    // A stored age reads as the shortest choice that is at least as long. Eight hours match
    // exactly, one second more moves up to a day, and 400 days go past the last limit to forever.
    const std::vector<std::pair<std::optional<Duration>, KeepHistoryChoice>> ages{
        {Duration::minutes(30), KeepHistoryChoice::thirtyMinutes},
        {Duration::hours(8), KeepHistoryChoice::eightHours},
        {Duration::hours(8) + Duration::seconds(1), KeepHistoryChoice::oneDay},
        {Duration::days(400), KeepHistoryChoice::forever},
        {std::nullopt, KeepHistoryChoice::forever},
    };
    for (const auto& [age, choice] : ages)
        EXPECT_EQ(keepHistoryChoice(age), choice);
    EXPECT_EQ(maxAge(KeepHistoryChoice::oneMonth), Duration::days(30));
    EXPECT_EQ(maxAge(KeepHistoryChoice::forever), std::nullopt);
    EXPECT_EQ(labelKey(KeepHistoryChoice::threeMonths), "settings.history.keep.threeMonths");

    // The same rounding up for counts: 1001 becomes ten thousand and 250000 exceeds the limits on
    // offer. Zero and negative values land on the smallest choice.
    const std::vector<std::pair<std::optional<std::int64_t>, KeepAtMostChoice>> counts{
        {1000, KeepAtMostChoice::oneThousand}, {1001, KeepAtMostChoice::tenThousand}, {250000, KeepAtMostChoice::noLimit},
        {0, KeepAtMostChoice::oneThousand},    {-5, KeepAtMostChoice::oneThousand},   {std::nullopt, KeepAtMostChoice::noLimit},
    };
    for (const auto& [count, choice] : counts)
        EXPECT_EQ(keepAtMostChoice(count), choice);
    EXPECT_EQ(maxCount(KeepAtMostChoice::noLimit), std::nullopt);
    EXPECT_EQ(fromRawValue<KeepAtMostChoice>(std::int64_t{10000}), KeepAtMostChoice::tenThousand);
    // Raw values must match exactly; unlike a stored count, 500 is not rounded up to a choice.
    EXPECT_EQ(fromRawValue<KeepAtMostChoice>(std::int64_t{500}), std::nullopt);

    // Two days is longer than the longest limited choice, so it reads like no limit of its own,
    // while 301 seconds just misses five minutes and moves up to an hour.
    EXPECT_EQ(secretLifetimeChoice(Duration::days(2)), SecretLifetimeChoice::likeOtherClips);
    EXPECT_EQ(secretLifetimeChoice(std::nullopt), SecretLifetimeChoice::likeOtherClips);
    EXPECT_EQ(secretLifetimeChoice(Duration::seconds(300)), SecretLifetimeChoice::fiveMinutes);
    EXPECT_EQ(secretLifetimeChoice(Duration::seconds(301)), SecretLifetimeChoice::oneHour);
    EXPECT_EQ(sensitiveMaxAge(SecretLifetimeChoice::oneDay), Duration::days(1));
}

TEST(StorageBreakdown, GroupsKindsAndSharesTheirSum)
{
    // With nothing stored the sum is zero, and the shares must come out as 0.0 rather than as a
    // division by zero.
    const StorageBreakdown empty = StorageBreakdown::of(StoreStatistics{0, 0, 0, {}});
    EXPECT_EQ(empty.bytes, (std::array<std::int64_t, 4>{0, 0, 0, 0}));
    for (const auto& [group, share] : empty.shares())
        EXPECT_EQ(share, 0.0);

    // The total adds both sizes, 4096 + 900 = 4996, but shares divide by the sum of the groups.
    // That sum is 900 here, so files get 900 / 900 = 1.0.
    const StorageBreakdown pdfs = StorageBreakdown::of(StoreStatistics{3, 4096, 900, {{ContentKind::pdf, 900}}});
    EXPECT_EQ(pdfs.total, 4996);
    EXPECT_EQ(pdfs.clipCount, 3);
    const auto shares = pdfs.shares();
    EXPECT_EQ(shares[2], std::pair(Group::files, 1.0));
    EXPECT_EQ(shares[0], std::pair(Group::text, 0.0));

    // Link and emoji both count as text, 10 + 5 = 15. The second group receives nothing and stays
    // 0.
    const StorageBreakdown mixed = StorageBreakdown::of(
        StoreStatistics{4, 0, 0, {{ContentKind::link, 10}, {ContentKind::emoji, 5}, {ContentKind::filePath, 20}, {ContentKind::other, 5}}});
    EXPECT_EQ(mixed.bytes, (std::array<std::int64_t, 4>{15, 0, 20, 5}));
    EXPECT_EQ(StorageBreakdown::labelKey(Group::other), "settings.data.storage.other");
}

TEST(RetentionPolicy, StricterOnlyWhereTheProposalWouldRemoveClips)
{
    RetentionPolicy current;
    current.maxCount = 1000;
    EXPECT_FALSE(isStricter(current, current));

    RetentionPolicy moreClips = current;
    moreClips.maxCount = 10000;
    EXPECT_FALSE(isStricter(moreClips, current));

    // No general age limit is set, so a limit for images alone already removes clips.
    RetentionPolicy imagesAge = current;
    imagesAge.perKindMaxAge[ContentKind::image] = Duration::days(7);
    EXPECT_TRUE(isStricter(imagesAge, current));

    RetentionPolicy aged = current;
    aged.maxAge = Duration::days(30);
    EXPECT_TRUE(isStricter(aged, current));
    // Images already expire after 30 days through the general limit, so repeating it for their
    // kind removes nothing more.
    RetentionPolicy sameKindAge = aged;
    sameKindAge.perKindMaxAge[ContentKind::image] = Duration::days(30);
    EXPECT_FALSE(isStricter(sameKindAge, aged));
    RetentionPolicy sensitive = aged;
    // 31 days lies beyond the general 30 and changes nothing; one day is shorter and would remove
    // clips.
    sensitive.sensitiveMaxAge = Duration::days(31);
    EXPECT_FALSE(isStricter(sensitive, aged));
    sensitive.sensitiveMaxAge = Duration::days(1);
    EXPECT_TRUE(isStricter(sensitive, aged));

    // Changing only what is exempt does not count as stricter, which is why a proposal can store
    // such a change without asking.
    RetentionPolicy exemptions = current;
    exemptions.keepPinned = !current.keepPinned;
    exemptions.keepTagged = !current.keepTagged;
    EXPECT_FALSE(isStricter(exemptions, current));
}

} // namespace
} // namespace tavlo::settingsui
