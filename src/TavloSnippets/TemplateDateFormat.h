// The format a date, time or datetime placeholder asks for, the text form in which a parsed
// template keeps it, and how a date is written in it.
//
// A placeholder's argument names a style ({date:long}, {time:short}, {datetime:iso}, in any case),
// or is an LDML date pattern kept exactly as written ({date:yyyy-MM-dd}); without one, {date}
// means the user's preferred snippet date pattern (else the medium date), {time} the short time
// and {datetime} the medium date-time. The text form is "@" and the kind and style keywords
// ("@time.short"), "@date" for the preferred format, or the pattern itself; a pattern that begins
// with "@" is kept with that sign quoted ("'@'"), so no pattern reads back as a style and the
// written text is the same.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo {

enum class TemplateDateKind { date, time, dateTime };

// `short_` and `long_` spell the keywords "short" and "long", which C++ reserves.
enum class TemplateDateStyle { short_, medium, long_, full, iso };

// The style whose keyword is exactly the name ("short", "medium", "long", "full", "iso"), or none.
std::optional<TemplateDateStyle> templateDateStyleNamed(std::string_view name);

struct TemplateDateFormat {
    struct Preset {
        TemplateDateKind kind;
        TemplateDateStyle style;
        bool operator==(const Preset&) const = default;
    };
    // An LDML date-format pattern, as the user wrote it.
    struct Pattern {
        std::string text;
        bool operator==(const Pattern&) const = default;
    };
    // The user's preferred snippet date pattern, else the medium date.
    struct Preferred {
        bool operator==(const Preferred&) const = default;
    };

    std::variant<Preset, Pattern, Preferred> value;

    // The format of a placeholder of the kind with its format argument (empty when it has none).
    static TemplateDateFormat forPlaceholder(TemplateDateKind kind, std::string_view argument);
    // Reads a text form back; never fails: a text that begins with "@" but names no kind and style
    // is the medium date.
    static TemplateDateFormat decoded(std::string_view encoded);
    std::string encoded() const;

    bool operator==(const TemplateDateFormat&) const = default;
};

// The text of one date placeholder: the date in the format, the locale (an ICU or BCP 47
// identifier; its own calendar, names and digits) and the time zone (an IANA identifier). Styles
// come from the locale's data: dates numeric (10/21/2015), abbreviated (Oct 21, 2015), long
// (October 21, 2015) or complete (Wednesday, October 21, 2015); times shortened (4:29 PM), standard
// (4:29:24 PM) or complete (4:29:24 PM PDT). The iso style is ISO 8601 in the zone, whatever the
// locale ("2015-10-21", "16:29:24", "2015-10-21T16:29:24-07:00"). A pattern the date formatter
// cannot use writes the empty text; only a time zone ICU does not know fails (TextError).
std::string formatTemplateDate(Timestamp date, const TemplateDateFormat& format, std::string_view locale, std::string_view timeZone,
                               const std::optional<std::string>& preferredPattern);

} // namespace tavlo
