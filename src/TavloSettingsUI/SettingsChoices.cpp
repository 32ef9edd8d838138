/*
 * Maps stored settings to the fixed choices of the pickers and back, and builds the rows and sums
 * that the panes show. Each retention picker has one table of choice and limit, which limitOf
 * reads forwards and firstReaching reads backwards. The reverse way rounds up, so a stored value
 * that is not on the list is shown as a neighbouring choice without being changed. The rest works
 * on plain values passed in and keeps no state apart from constant tables.
 */
#include "TavloSettingsUI/SettingsChoices.h"

#include "TavloAppCore/CuratedShape.h"
#include "TavloDomain/AppProfile.h"
#include "TavloDomain/RememberedShape.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloDomain/StoreStatistics.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tavlo::settingsui {

namespace {

// The unlimited choice compares as the longest duration there is.
constexpr Duration unlimited = Duration::seconds(std::numeric_limits<std::int64_t>::max());

// The first choice, in case order, whose limit reaches the stored one; the last (unlimited) when
// none does or nothing is stored.
template <typename Choice, typename Limit, std::size_t Count>
Choice firstReaching(const std::optional<Limit>& stored, const std::array<std::pair<Choice, std::optional<Limit>>, Count>& table,
                     Limit unlimitedLimit)
{
    // No stored limit means unlimited, which is why the unlimited row must be the last of its
    // table.
    if (!stored)
        return table.back().first;
    // A row without a limit counts as the largest value, so it reaches whatever is stored. With 45
    // minutes stored, the 30-minute row falls short and eightHours is taken.
    const auto found = std::ranges::find_if(table, [&](const auto& row) { return row.second.value_or(unlimitedLimit) >= *stored; });
    return found == table.end() ? table.back().first : found->first;
}

template <typename Choice, typename Limit, std::size_t Count>
std::optional<Limit> limitOf(Choice choice, const std::array<std::pair<Choice, std::optional<Limit>>, Count>& table)
{
    // The search result is used without a check, so a choice added to an enum needs a row in its
    // table too.
    return std::ranges::find(table, choice, &std::pair<Choice, std::optional<Limit>>::first)->second;
}

const std::array<std::pair<SecretLifetimeChoice, std::optional<Duration>>, 4> secretLifetimes{{
    {SecretLifetimeChoice::fiveMinutes, Duration::minutes(5)},
    {SecretLifetimeChoice::oneHour, Duration::hours(1)},
    {SecretLifetimeChoice::oneDay, Duration::days(1)},
    {SecretLifetimeChoice::likeOtherClips, std::nullopt},
}};

// Rows must rise from the shortest limit to none, since firstReaching stops at the first one that
// is large enough.
const std::array<std::pair<KeepHistoryChoice, std::optional<Duration>>, 8> historyAges{{
    {KeepHistoryChoice::thirtyMinutes, Duration::minutes(30)},
    {KeepHistoryChoice::eightHours, Duration::hours(8)},
    {KeepHistoryChoice::oneDay, Duration::days(1)},
    {KeepHistoryChoice::oneWeek, Duration::days(7)},
    {KeepHistoryChoice::oneMonth, Duration::days(30)},
    {KeepHistoryChoice::threeMonths, Duration::days(90)},
    {KeepHistoryChoice::oneYear, Duration::days(365)},
    {KeepHistoryChoice::forever, std::nullopt},
}};

// Here noLimit comes last although its enum value is 0: the table follows the size of the limit,
// not the number of the case.
const std::array<std::pair<KeepAtMostChoice, std::optional<std::int64_t>>, 4> historyCounts{{
    {KeepAtMostChoice::oneThousand, 1000},
    {KeepAtMostChoice::tenThousand, 10000},
    {KeepAtMostChoice::hundredThousand, 100000},
    {KeepAtMostChoice::noLimit, std::nullopt},
}};

// A row for every kind gets an empty text and so sorts ahead of the same application's rows for
// single kinds.
std::string kindOrder(const std::optional<ContentKind>& kind)
{
    return kind ? std::string(rawValue(*kind)) : std::string();
}

void sortByApplicationAndKind(std::vector<PerAppShapeRow>& rows)
{
    // Stable, so rows with the same application and kind keep the order they came in. Kinds are
    // compared by their raw text, not by enum order.
    std::ranges::stable_sort(rows, [](const PerAppShapeRow& left, const PerAppShapeRow& right) {
        return std::pair(left.bundleID, kindOrder(left.kind)) < std::pair(right.bundleID, kindOrder(right.kind));
    });
}

} // namespace

std::span<const AppRule> AppRule::choices()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<AppRule> rules{
        {Nothing{}},
        {EverythingExcept{CaptureContentType::text}},
        {EverythingExcept{CaptureContentType::images}},
        {EverythingExcept{CaptureContentType::files}},
        {KeepFor{1}},
        {KeepFor{5}},
        {KeepFor{10}},
        {KeepFor{30}},
        {KeepFor{60}},
    };
    return rules;
}

std::optional<AppRule> AppRule::of(const AppProfile& profile)
{
    if (profile.captureExcluded)
        return AppRule{Nothing{}};
    // Only a single ignored type can be expressed as a rule. With none or several, the expiry is
    // looked at next.
    if (profile.ignoredContent.size() == 1)
        return AppRule{EverythingExcept{*profile.ignoredContent.begin()}};
    // Whole minutes, rounded down but at least 1: 90 seconds gives 1, and 30 seconds gives 0,
    // which is raised to 1. The result need not be one of the choices; 7 minutes gives KeepFor 7.
    if (profile.expiresAfter)
        return AppRule{KeepFor{std::max<std::int64_t>(profile.expiresAfter->wholeSeconds() / 60, 1)}};
    return std::nullopt;
}

// Clears all three fields before setting the one the rule needs, so nothing of an earlier rule
// remains for `of` to match first. KeepFor 5 is written as 5 minutes and read back as 300 / 60 =
// 5.
AppProfile AppRule::applied(AppProfile profile) const
{
    profile.captureExcluded = std::holds_alternative<Nothing>(value);
    profile.expiresAfter = std::nullopt;
    profile.ignoredContent.clear();
    if (const auto* except = std::get_if<EverythingExcept>(&value))
        profile.ignoredContent.insert(except->type);
    if (const auto* keep = std::get_if<KeepFor>(&value))
        profile.expiresAfter = Duration::minutes(keep->minutes);
    return profile;
}

std::string PerAppShapeRow::id() const
{
    // With the identifier "editor", a default for every kind gives "editor|*|you".
    return bundleID + "|" + (kind ? std::string(rawValue(*kind)) : std::string("*")) + "|" + std::string(rawValue(source));
}

std::vector<PerAppShapeRow> PerAppShapeRow::rows(std::span<const AppProfile> profiles, std::span<const RememberedShape> remembered,
                                                 std::span<const CuratedShape> curated)
{
    std::vector<PerAppShapeRow> yours;
    std::set<std::string, std::less<>> appsWithDefaults;
    for (const AppProfile& profile : profiles) {
        // A profile without a default shape adds no row and leaves the application's built-in rows
        // visible.
        if (!profile.defaultShape)
            continue;
        yours.push_back({profile.bundleID, std::nullopt, *profile.defaultShape, Source::you});
        appsWithDefaults.insert(profile.bundleID);
    }
    // Remembered shapes are listed even for an application that has a default; only the built-in
    // rows are filtered by it.
    std::vector<PerAppShapeRow> rememberedRows;
    for (const RememberedShape& shape : remembered)
        rememberedRows.push_back({shape.bundleID, shape.kind, shape.shape, Source::remembered});
    std::vector<PerAppShapeRow> builtIn;
    // A default of yours under any identity of the application (its desktop-file id on Linux)
    // hides the built-in rows for it.
    for (const CuratedShape& shape : curated)
        if (std::ranges::none_of(appsWithDefaults, [&shape](const std::string& app) { return shape.isFor(app); }))
            builtIn.push_back({shape.bundleID, shape.kind, shape.shape, Source::tavlo});
    // Each group is sorted by itself before they are joined; sorting the joined list would mix the
    // sources.
    sortByApplicationAndKind(yours);
    sortByApplicationAndKind(rememberedRows);
    sortByApplicationAndKind(builtIn);
    yours.insert(yours.end(), rememberedRows.begin(), rememberedRows.end());
    yours.insert(yours.end(), builtIn.begin(), builtIn.end());
    return yours;
}

std::optional<Duration> sensitiveMaxAge(SecretLifetimeChoice choice)
{
    return limitOf(choice, secretLifetimes);
}

SecretLifetimeChoice secretLifetimeChoice(const std::optional<Duration>& stored)
{
    // A stored 90 minutes is shown as oneDay, the first choice that is not shorter.
    return firstReaching(stored, secretLifetimes, unlimited);
}

std::optional<Duration> maxAge(KeepHistoryChoice choice)
{
    return limitOf(choice, historyAges);
}

KeepHistoryChoice keepHistoryChoice(const std::optional<Duration>& stored)
{
    return firstReaching(stored, historyAges, unlimited);
}

std::string labelKey(KeepHistoryChoice choice)
{
    return "settings.history.keep." + std::string(rawValue(choice));
}

std::optional<std::int64_t> maxCount(KeepAtMostChoice choice)
{
    return limitOf(choice, historyCounts);
}

KeepAtMostChoice keepAtMostChoice(const std::optional<std::int64_t>& stored)
{
    // 5000 is shown as tenThousand, and 250000, above the largest limited row, as noLimit.
    return firstReaching(stored, historyCounts, std::numeric_limits<std::int64_t>::max());
}

StorageBreakdown::Group StorageBreakdown::group(ContentKind kind)
{
    switch (kind) {
    case ContentKind::image:
        return Group::images;
    case ContentKind::file:
    case ContentKind::filePath:
    case ContentKind::pdf:
        return Group::files;
    case ContentKind::other:
        return Group::other;
    // Any kind not named above counts as text, so a new kind lands there until it gets a case of
    // its own.
    default:
        return Group::text;
    }
}

std::string StorageBreakdown::labelKey(Group group)
{
    return "settings.data.storage." + std::string(rawValue(group));
}

StorageBreakdown StorageBreakdown::of(const StoreStatistics& statistics)
{
    StorageBreakdown breakdown;
    // Several kinds can share a group, so their bytes are added up: 10 for file and 5 for pdf make
    // 15 for files. The group's enum value is the array index, so the order of the cases matters.
    for (const auto& [kind, bytes] : statistics.bytesByKind)
        breakdown.bytes[static_cast<std::size_t>(group(kind))] += bytes;
    // Taken from the database and blob sizes, not from the groups, so it need not equal their sum.
    breakdown.total = statistics.databaseBytes + statistics.blobBytes;
    breakdown.clipCount = statistics.clipCount;
    return breakdown;
}

std::array<std::pair<StorageBreakdown::Group, double>, 4> StorageBreakdown::shares() const
{
    double sum = 0;
    for (const std::int64_t groupBytes : bytes)
        sum += static_cast<double>(groupBytes);
    std::array<std::pair<Group, double>, 4> result;
    // Groups of 300, 100, 0 and 0 bytes give 0.75, 0.25, 0 and 0. The test of the sum avoids
    // dividing by zero in an empty store.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = {static_cast<Group>(i), sum > 0 ? static_cast<double>(bytes[i]) / sum : 0.0};
    return result;
}

// One tightened limit is enough, even if another is loosened in the same edit. Each limit is
// compared with the one that governs the same clips now.
bool isStricter(const RetentionPolicy& proposed, const RetentionPolicy& current)
{
    // A limit that is missing keeps everything, so it is looser than any present one.
    const auto shorter = [](const Duration& limit, const std::optional<Duration>& existing) { return !existing || limit < *existing; };
    if (proposed.maxAge && shorter(*proposed.maxAge, current.maxAge))
        return true;
    if (proposed.maxCount && *proposed.maxCount < current.maxCount.value_or(std::numeric_limits<std::int64_t>::max()))
        return true;
    // A kind without an age of its own is governed by the general one today. With 30 days in
    // general, a new 7-day age for images is stricter, while a 60-day one is not.
    for (const auto& [kind, age] : proposed.perKindMaxAge) {
        const auto own = current.perKindMaxAge.find(kind);
        if (shorter(age, own != current.perKindMaxAge.end() ? std::optional(own->second) : current.maxAge))
            return true;
    }
    // A missing age for sensitive clips falls back to the general age in the same way, so one hour
    // against a general 30 days is stricter.
    return proposed.sensitiveMaxAge
        && shorter(*proposed.sensitiveMaxAge, current.sensitiveMaxAge ? current.sensitiveMaxAge : current.maxAge);
}

} // namespace tavlo::settingsui
