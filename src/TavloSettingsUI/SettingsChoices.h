// The small value types between stored settings and the pickers and summaries of the capture,
// privacy, history, data and paste panes: the never-save rule of one application, the per-app
// paste-shape rows, the fixed lists of retention choices, the storage breakdown, and whether a
// retention change would remove clips.
//
// A stored value between two choices is shown as the first choice, in case order, that is at
// least as large; the unlimited choice stands for a missing value and for anything above the
// largest limited choice.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/CaptureContentType.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo {
struct AppProfile;
struct CuratedShape;
struct RememberedShape;
struct RetentionPolicy;
struct StoreStatistics;
} // namespace tavlo

namespace tavlo::settingsui {

// What the never-save list keeps of one application.
struct AppRule {
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    struct EverythingExcept {
        CaptureContentType type;
        bool operator==(const EverythingExcept&) const = default;
    };
    struct KeepFor {
        std::int64_t minutes;
        bool operator==(const KeepFor&) const = default;
    };
    std::variant<Nothing, EverythingExcept, KeepFor> value;

    bool operator==(const AppRule&) const = default;

    // Nothing; everything except text, images, files; keep for 1, 5, 10, 30, 60 minutes.
    static std::span<const AppRule> choices();
    // The rule the profile expresses, first match winning: excluded, one ignored type, an expiry.
    static std::optional<AppRule> of(const AppProfile& profile);
    // The profile with exclusion, expiry and ignored types set from the rule, the rest unchanged.
    AppProfile applied(AppProfile profile) const;
};

struct PerAppShapeRow {
    enum class Source { you, remembered, tavlo };

    std::string bundleID;
    std::optional<ContentKind> kind; // none: every kind
    PasteShape shape;
    Source source;

    bool operator==(const PerAppShapeRow&) const = default;

    // Application, kind ("*" for every kind) and source; the shape is no part of it.
    std::string id() const;
    // The user's defaults, then remembered shapes, then the built-in shapes of applications without
    // a default of the user's, each group by identifier and then kind.
    static std::vector<PerAppShapeRow> rows(std::span<const AppProfile> profiles, std::span<const RememberedShape> remembered,
                                            std::span<const CuratedShape> curated);
};

enum class SecretLifetimeChoice { fiveMinutes, oneHour, oneDay, likeOtherClips };
std::optional<Duration> sensitiveMaxAge(SecretLifetimeChoice choice);
SecretLifetimeChoice secretLifetimeChoice(const std::optional<Duration>& sensitiveMaxAge);

enum class KeepHistoryChoice { thirtyMinutes, eightHours, oneDay, oneWeek, oneMonth, threeMonths, oneYear, forever };
std::optional<Duration> maxAge(KeepHistoryChoice choice);
KeepHistoryChoice keepHistoryChoice(const std::optional<Duration>& maxAge);
std::string labelKey(KeepHistoryChoice choice);

enum class KeepAtMostChoice : std::int64_t { noLimit = 0, oneThousand = 1000, tenThousand = 10000, hundredThousand = 100000 };
std::optional<std::int64_t> maxCount(KeepAtMostChoice choice);
KeepAtMostChoice keepAtMostChoice(const std::optional<std::int64_t>& maxCount);

struct StorageBreakdown {
    enum class Group { text, images, files, other };

    std::array<std::int64_t, 4> bytes{}; // by group, in case order
    std::int64_t total = 0; // database and blob bytes
    std::int64_t clipCount = 0;

    bool operator==(const StorageBreakdown&) const = default;

    static Group group(ContentKind kind);
    static std::string labelKey(Group group);
    static StorageBreakdown of(const StoreStatistics& statistics);
    std::int64_t bytesOf(Group group) const { return bytes[static_cast<std::size_t>(group)]; }
    // Each group's part of the four groups' sum, in case order; all 0 when the sum is.
    std::array<std::pair<Group, double>, 4> shares() const;
};

// Whether `proposed` would remove clips that `current` keeps; equal limits never do, and the
// pinned and tagged exemptions are not compared.
bool isStricter(const RetentionPolicy& proposed, const RetentionPolicy& current);

} // namespace tavlo::settingsui

namespace tavlo {

template <> struct RawValues<settingsui::PerAppShapeRow::Source> {
    static constexpr std::array<std::string_view, 3> texts{"you", "remembered", "tavlo"};
};
template <> struct RawValues<settingsui::SecretLifetimeChoice> {
    static constexpr std::array<std::string_view, 4> texts{"fiveMinutes", "oneHour", "oneDay", "likeOtherClips"};
};
template <> struct RawValues<settingsui::KeepHistoryChoice> {
    static constexpr std::array<std::string_view, 8> texts{"thirtyMinutes", "eightHours",  "oneDay",  "oneWeek",
                                                           "oneMonth",      "threeMonths", "oneYear", "forever"};
};
template <> struct RawValues<settingsui::KeepAtMostChoice> {
    using Choice = settingsui::KeepAtMostChoice;
    static constexpr std::array<Choice, 4> cases{Choice::noLimit, Choice::oneThousand, Choice::tenThousand, Choice::hundredThousand};
};
template <> struct RawValues<settingsui::StorageBreakdown::Group> {
    static constexpr std::array<std::string_view, 4> texts{"text", "images", "files", "other"};
};

} // namespace tavlo
