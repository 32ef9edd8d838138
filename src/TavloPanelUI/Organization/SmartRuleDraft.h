// The smart-rule editor's working form of a rule: a match mode (all or any) over a flat list of
// rows, each one condition, possibly negated. A `SmartRule` tree is read into a draft when the
// editor opens and written back when the user saves.
//
// Reading: a top-level all/any gives one row per element; any other rule is one bare row. A row is
// a leaf, a not() of a leaf, or an any() of two or more leaves of one list kind (kind, facet, app,
// tag, pinboard: tried in that order). Anything else (all() inside the top level, not(not(…)), the
// negation of a date, size or olderThan rule, a one-element or mixed any()) is kept whole as a
// custom row and written back unchanged, so opening and saving never loses a rule.
//
// Writing: a bare draft with one row and match all is that row's rule alone; otherwise all()/any()
// of the rows' rules in order. List rows write one leaf alone, or any() of the leaves for any
// other count. Negation wraps the rule in not(), except for olderThan, date, size and custom rows,
// whose negation is their opposite case or comparison.
//
// Units only choose how an amount is shown and typed; the payload is always exact. A duration
// shows in the largest of weeks, days, hours and minutes that divides it (days for 0, negative,
// sub-second or no divisor); a byte count in the largest of GB, MB and KB (decimal) that divides
// it, MB for 0 and less.
//
// Main executor only, like every editor value; nothing here is stored.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Calendar;

struct SmartRuleDraft {
    enum class Match { all, any };
    enum class Field { type, app, copied, date, text, regex, tag, pinboard, title, note, size, has, pinned, locked, edited, origin };
    enum class Unit { minutes, hours, days, weeks };
    enum class SizeUnit { kilobytes, megabytes, gigabytes };
    enum class DateComparison { onOrAfter, before };
    enum class SizeComparison { larger, smaller };

    static constexpr Field allFields[] = {Field::type,   Field::app,      Field::copied, Field::date,  Field::text, Field::regex,
                                          Field::tag,    Field::pinboard, Field::title,  Field::note,  Field::size, Field::has,
                                          Field::pinned, Field::locked,   Field::edited, Field::origin};
    static constexpr Unit allUnits[] = {Unit::minutes, Unit::hours, Unit::days, Unit::weeks};
    static constexpr SizeUnit allSizeUnits[] = {SizeUnit::kilobytes, SizeUnit::megabytes, SizeUnit::gigabytes};

    static std::int64_t secondsPer(Unit unit);
    static std::int64_t bytesPer(SizeUnit unit);
    // The unit a duration or byte count shows in when read.
    static Unit unitOf(Duration duration);
    static SizeUnit sizeUnitOf(std::int64_t bytes);

    // What one row tests. Only the members of its case carry meaning; the others keep their
    // defaults, so two values of one case compare by their payload.
    struct Value {
        enum class Case {
            kinds,
            facets,
            apps,
            text,
            age,
            olderThan,
            date,
            regex,
            tags,
            pinboards,
            title,
            note,
            origin,
            size,
            custom,
            pinned,
            locked,
            edited
        };

        Case valueCase = Case::kinds;
        std::vector<ContentKind> kinds;
        std::vector<FacetKind> facets;
        std::vector<std::string> apps;
        std::vector<TagID> tags;
        std::vector<PinboardID> pinboards;
        // text, regex, title, note, origin
        std::string string;
        // age, olderThan
        Duration duration;
        Unit unit = Unit::days;
        // date
        Timestamp time;
        DateComparison dateComparison = DateComparison::onOrAfter;
        // size
        std::int64_t bytes = 0;
        SizeComparison sizeComparison = SizeComparison::larger;
        SizeUnit sizeUnit = SizeUnit::megabytes;
        // custom
        std::optional<SmartRule> custom;

        // What a row can show of one rule; none when it must stay custom.
        static std::optional<Value> read(const SmartRule& rule);
        static Value ofCase(Case valueCase);
        static Value ofString(Case valueCase, std::string string);
        static Value ofDuration(Case valueCase, Duration duration, Unit unit);
        static Value ofDate(Timestamp time, DateComparison comparison);
        static Value ofSize(std::int64_t bytes, SizeComparison comparison, SizeUnit unit);
        static Value ofCustom(SmartRule rule);

        bool operator==(const Value&) const = default;
    };

    struct Row {
        UUID id = UUID::random();
        bool isNegated = false;
        Value value;

        // A fresh row read from one top-level rule.
        static Row read(const SmartRule& rule);
        // The value a new row of `field` starts with; "today" starts at `startOfToday`.
        static Value defaultValue(Field field, Timestamp startOfToday);

        // None for a custom row.
        std::optional<Field> field() const;
        // The negation a Copied row's operator shows: an olderThan value counts as negated.
        bool isEffectivelyNegated() const;
        bool isComplete() const;
        SmartRule rule() const;

        bool operator==(const Row&) const = default;
    };

    Match match = Match::all;
    std::vector<Row> rows;
    bool isBare = false;

    static SmartRuleDraft read(const SmartRule& rule);
    SmartRule rule() const;
    bool isComplete() const;

    // A new row of `field` right after the row `after`, or at the end when none is given or found.
    // Clears `isBare` for good. Returns the new row's id.
    UUID addRow(std::optional<UUID> after, Field field, Timestamp startOfToday);
    void removeRow(const UUID& id);
    // Setting another mode clears `isBare`; the same mode changes nothing.
    void setMatch(Match newMatch);

    bool operator==(const SmartRuleDraft&) const = default;
};

// The first instant of today in the user's calendar and current zone.
Timestamp startOfToday(const Calendar& calendar, Timestamp now);

} // namespace tavlo
