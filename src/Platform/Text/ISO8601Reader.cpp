// A reader of the one zoned ISO 8601 form, walking the text field by field.
#include "Platform/Text/ISO8601Reader.h"

#include "Platform/Text/CivilDate.h"

namespace tavlo {

namespace {

// Reads fields from the front of the text.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) { }

    // The value of exactly `count` ASCII digits.
    std::optional<int> digits(std::size_t count)
    {
        if (text_.size() < count)
            return std::nullopt;
        int value = 0;
        for (std::size_t index = 0; index < count; ++index) {
            const char digit = text_[index];
            if (digit < '0' || digit > '9')
                return std::nullopt;
            // Each digit shifts the earlier ones up a place: "2023" passes through 2, 20 and 202
            // to 2023.
            value = value * 10 + (digit - '0');
        }
        // The front moves only once all the digits have been accepted, so a failed read consumes
        // nothing.
        text_.remove_prefix(count);
        return value;
    }

    // The run of ASCII digits at the front, possibly empty.
    std::string_view digitRun()
    {
        std::size_t count = 0;
        while (count < text_.size() && text_[count] >= '0' && text_[count] <= '9')
            ++count;
        // A view into the caller's text rather than into the reader, so it stays usable after the
        // reader is gone.
        const std::string_view run = text_.substr(0, count);
        text_.remove_prefix(count);
        return run;
    }

    // Consumes the character only on a match; on false the text is untouched, so a caller can try
    // another character or treat this one as optional.
    bool skip(char expected)
    {
        if (text_.empty() || text_.front() != expected)
            return false;
        text_.remove_prefix(1);
        return true;
    }

    bool atEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

// The zone's offset east of UTC in seconds: "Z", or a sign, hours, an optional ":" and minutes.
std::optional<std::int64_t> offsetSeconds(FieldReader& reader)
{
    if (reader.skip('Z'))
        return 0;
    int sign = 0;
    if (reader.skip('+'))
        sign = 1;
    else if (reader.skip('-'))
        sign = -1;
    else
        return std::nullopt;
    const std::optional<int> hours = reader.digits(2);
    // The result is ignored because "+0100" and "+01:00" are both accepted.
    reader.skip(':');
    const std::optional<int> minutes = reader.digits(2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    // "+05:30" gives 5 * 3600 + 30 * 60 = 19800; "-05:30" gives -19800.
    return sign * (*hours * 3600 + *minutes * 60);
}

} // namespace

std::optional<ISO8601Instant> readISO8601DateTime(std::string_view text)
{
    FieldReader reader(text);
    const std::optional<int> year = reader.digits(4);
    // From here each field is read only if the one before it was, so a failure anywhere leaves
    // `second` empty, and testing `second` alone proves that all six hold values.
    const std::optional<int> month = year && reader.skip('-') ? reader.digits(2) : std::nullopt;
    const std::optional<int> day = month && reader.skip('-') ? reader.digits(2) : std::nullopt;
    const std::optional<int> hour = day && reader.skip('T') ? reader.digits(2) : std::nullopt;
    const std::optional<int> minute = hour && reader.skip(':') ? reader.digits(2) : std::nullopt;
    const std::optional<int> second = minute && reader.skip(':') ? reader.digits(2) : std::nullopt;
    if (!second)
        return std::nullopt;
    std::string_view fractionDigits;
    if (reader.skip('.')) {
        fractionDigits = reader.digitRun();
        if (fractionDigits.empty())
            return std::nullopt;
    }
    const std::optional<std::int64_t> offset = offsetSeconds(reader);
    if (!offset || !reader.atEnd())
        return std::nullopt;
    // The month's range is tested before the day's, so daysInMonth is only asked about months 1 to
    // 12.
    if (*month < 1 || *month > 12 || *day < 1 || *day > civil::daysInMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;

    const std::int64_t days = civil::daysSince1970({*year, *month, *day});
    // The fields are first counted as if they were UTC, then the offset is taken away:
    // "2023-11-14T23:13:20+01:00" gives 1700003600 - 3600 = 1700000000.
    const std::int64_t localSeconds = days * 86'400 + *hour * 3600 + *minute * 60 + *second;
    // The fraction never changes the seconds, which therefore round down before 1970 too:
    // "1969-12-31T23:59:59.5Z" is -1 with the digits "5".
    return ISO8601Instant{localSeconds - *offset, fractionDigits};
}

} // namespace tavlo
