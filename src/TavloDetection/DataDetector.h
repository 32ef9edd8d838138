// A detector of natural-language data in a short text: phone numbers, postal addresses and dates,
// each found with its range in UTF-16 code units, a date with the instant it names and a phone
// number with the number as written.
//
// The other platform has one built in; on Linux LinuxDataDetector stands in for it, and tests hand
// in detectors of their own.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class DataDetector {
public:
    struct Result {
        enum class Type { date, address, phoneNumber };

        Type type;
        std::size_t location; // UTF-16 offset of the first unit
        std::size_t length; // in UTF-16 units
        std::optional<std::int64_t> date; // a date's instant, milliseconds since 1970
        std::optional<std::string> phoneNumber;

        bool operator==(const Result&) const = default;
    };

    virtual ~DataDetector() = default;

    // The results over the whole text in order of location. Relative dates ("tomorrow") are read
    // against `referenceDate`. Never throws.
    virtual std::vector<Result> matches(std::string_view text, Timestamp referenceDate) const = 0;
};

} // namespace tavlo
