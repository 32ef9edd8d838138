/*
 * Converts between a time and a 17-character stamp by way of ISO 8601 text. Writing drops the
 * separators a file name does without; reading checks the shape, puts the separators back and
 * leaves it to the ISO reader to turn down impossible dates.
 */
#include "TavloAppCore/BackupStamp.h"

#include "Platform/Text/ISO8601Reader.h"
#include "TavloAppCore/UTCTimeText.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::string_view shape = "0000-00-00-000000";

} // namespace

std::string BackupStamp::text(Timestamp time)
{
    // "2026-03-02T09:05:03Z" becomes "2026-03-02-090503".
    std::string text = utcTimeText(time);
    std::replace(text.begin(), text.end(), 'T', '-');
    std::erase(text, ':');
    std::erase(text, 'Z');
    return text;
}

std::optional<Timestamp> BackupStamp::time(std::string_view text)
{
    if (text.size() != shape.size())
        return std::nullopt;
    for (std::size_t index = 0; index < shape.size(); ++index) {
        const bool digitExpected = shape[index] == '0';
        const bool isDigit = text[index] >= '0' && text[index] <= '9';
        // A zero in the shape asks for a digit, any other place for a hyphen: "2026-03-02T090503"
        // fails at index 10.
        if (digitExpected != isDigit || (!digitExpected && text[index] != '-'))
            return std::nullopt;
    }
    // In "2026-03-02-090503" the date is characters 0 to 9, the hour starts at 11, the minute at
    // 13 and the second at 15.
    std::string iso(text.substr(0, 10));
    iso += 'T';
    iso += text.substr(11, 2);
    iso += ':';
    iso += text.substr(13, 2);
    iso += ':';
    iso += text.substr(15, 2);
    iso += 'Z';
    const auto instant = readISO8601DateTime(iso);
    if (!instant)
        return std::nullopt;
    return Timestamp(instant->secondsSince1970 * 1000);
}

} // namespace tavlo
