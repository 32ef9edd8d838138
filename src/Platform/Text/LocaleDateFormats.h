// Reading dates written the way a locale writes them: its short, medium, long and full date
// formats, alone or followed by the time in the same style ("3/15/24", "15. März 2024 um
// 14:30:00 MEZ"), parsed strictly in one time zone.
//
// Only dates in the locale's own formats are read; a text in another language's formats is not.
// The formats are made by the first reading and immutable once made; reading from several threads
// at once is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

class LocaleDateFormats {
public:
    struct Reading {
        std::int64_t instant; // milliseconds since 1970; midnight in the zone when no time was read
        bool hasTime;
        std::size_t end; // the UTF-16 offset just after the date
    };

    // `timeZoneIdentifier` is an IANA name, `localeIdentifier` a BCP 47 tag or ICU locale name.
    // Throws TextError for a time zone or a locale ICU does not know; a locale it then has no
    // formats for reads no dates.
    LocaleDateFormats(std::string_view timeZoneIdentifier, std::string_view localeIdentifier);
    ~LocaleDateFormats();
    LocaleDateFormats(const LocaleDateFormats&) = delete;
    LocaleDateFormats& operator=(const LocaleDateFormats&) = delete;

    // The longest date that one of the formats reads from `offset` on, which must be the start of
    // a word; none when none does.
    std::optional<Reading> longestAt(std::u16string_view text, std::size_t offset) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

} // namespace tavlo
