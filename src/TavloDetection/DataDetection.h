// Phone numbers, postal addresses and dates found by a data detector in a short text, each made a
// facet value: digits for a phone number (with "+" when written with one), one comma-separated
// line for an address, and for a date its day as "yyyy-MM-dd" followed by "THH:mm" unless the
// matched text names no time and the time is noon (a detector gives a date without a time noon).
//
// Only texts of 1 to 400 UTF-16 code units are given to the detector. One DataDetection is made
// with each classifier and shared by its analyses; it never changes, so any number of threads may
// use it at once. Its calendar (zone and locale) is fixed when it is made.
#pragma once

#include "Platform/Text/Calendar.h"
#include "TavloDetection/DataDetector.h"
#include "TavloDetection/UTF16Index.h"
#include "TavloDomain/FacetKind.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class DataDetection {
public:
    struct Match {
        FacetKind kind; // phone, address or date
        std::size_t location; // the detector's range, in UTF-16 units
        std::size_t length;
        std::string value;

        bool operator==(const Match&) const = default;
    };

    // Without a detector (none could be made) nothing is ever found.
    DataDetection(std::shared_ptr<const DataDetector> detector, Calendar calendar);

    const Calendar& calendar() const { return calendar_; }

    // The matches of the wanted kinds, in the detector's order.
    std::vector<Match> matches(std::string_view text, const std::set<FacetKind>& kinds, Timestamp referenceDate) const;

    // The steps of `matches`.

    // The match one result makes of the text, or none; `index` is the text's. A range that splits a
    // code point maps onto no text and makes no match.
    std::optional<Match> match(const DataDetector::Result& result, std::string_view text, const UTF16Index& index) const;
    // A date's facet value: its day, and its time unless the matched text names none and it is
    // noon; none for an instant the calendar cannot break down.
    std::optional<std::string> renderDate(std::int64_t date, std::string_view matchedText) const;

private:
    std::shared_ptr<const DataDetector> detector_;
    Calendar calendar_;
};

} // namespace tavlo
