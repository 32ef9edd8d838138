// The data detector of this desktop, standing in for the one the other platform builds in. Linux
// has none, so it is assembled from what we have:
//
//   phone numbers: libphonenumber's matcher at its VALID leniency, reading national numbers as
//                  those of the locale's region (only international ones without a region);
//   dates:         at each word start, the longest span of at most 80 bytes that the date
//                  recogniser reads, or that one of the locale's own date formats (short to full,
//                  with or without the time) parses strictly; a date without a time is noon in the
//                  calendar's zone;
//   addresses:     the address heuristics over runs of 1 to 6 consecutive non-blank lines, the
//                  longest run first.
//
// Each finder reports spans that do not overlap one another; a date inside an address, say, is
// reported by both. Texts are short (the data detection gives it at most 400 UTF-16 units).
#pragma once

#include "Platform/Text/Calendar.h"
#include "Platform/Text/LocaleDateFormats.h"
#include "TavloDetection/DataDetector.h"
#include "TavloDetection/UTF16Index.h"

#include <string>
#include <string_view>

namespace tavlo {

class LinuxDataDetector final : public DataDetector {
public:
    // Throws TextError for a time zone or locale the text layer cannot serve.
    LinuxDataDetector(std::string_view timeZoneIdentifier, std::string_view localeIdentifier);

    std::vector<Result> matches(std::string_view text, Timestamp referenceDate) const override;

private:
    void addPhoneNumbers(std::string_view text, const UTF16Index& index, std::vector<Result>& results) const;
    void addDates(std::string_view text, const UTF16Index& index, Timestamp referenceDate, std::vector<Result>& results) const;
    void addAddresses(std::string_view text, const UTF16Index& index, std::vector<Result>& results) const;

    std::string phoneRegion_;
    Calendar calendar_;
    bool monthFirst_;
    LocaleDateFormats formats_;
};

} // namespace tavlo
