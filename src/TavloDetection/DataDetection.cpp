// Normalising the data detector's results into facet values.
#include "TavloDetection/DataDetection.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Trimming.h"
#include "TavloDetection/DateRecognizer.h"
#include "TavloDetection/LineBreaks.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

// Turns what a DataDetector finds in a short text into Match values. `matches` turns away texts it
// will not search, builds one UTF16Index for the text and hands each detector result to `match`,
// which maps the range to bytes and rewrites that part by type through `addressLine`, `phoneValue`
// or `renderDate`. A result that cannot be rewritten is dropped and the rest go on. Dates are
// broken down in the object's own calendar and written by DateRecognizer::formatted.
constexpr std::size_t maximumTextUnits = 400;
constexpr std::size_t minimumPhoneDigits = 7;
constexpr std::array<std::string_view, 6> timeMarkers{":", "am", "pm", "noon", "saat", "uhr"};

std::string addressLine(std::string_view matched)
{
    std::string line;
    bool first = true;
    for (std::string_view piece : nonEmptyLines(matched)) {
        if (!first)
            line += ", ";
        line += trimmedWhiteSpace(piece);
        first = false;
    }
    return line;
}

// Only ASCII digits are kept, and a plus sign counts only as the very first byte: "+90 (555) 123"
// becomes "+90555123". Six digits or fewer make no value.
std::optional<std::string> phoneValue(std::string_view written)
{
    std::string digits;
    for (char byte : written) {
        if (ASCIIBytes::isDigit(byte))
            digits.push_back(byte);
    }
    if (digits.size() < minimumPhoneDigits)
        return std::nullopt;
    return written.starts_with('+') ? "+" + digits : digits;
}

} // namespace

DataDetection::DataDetection(std::shared_ptr<const DataDetector> detector, Calendar calendar)
    : detector_(std::move(detector)), calendar_(std::move(calendar))
{
}

std::vector<DataDetection::Match> DataDetection::matches(std::string_view text, const std::set<FacetKind>& kinds,
                                                         Timestamp referenceDate) const
{
    if (!detector_ || kinds.empty() || text.empty() || utf16Length(text, maximumTextUnits) > maximumTextUnits)
        return {};
    const UTF16Index index(text);
    std::vector<Match> found;
    for (const DataDetector::Result& result : detector_->matches(text, referenceDate)) {
        std::optional<Match> made = match(result, text, index);
        if (made && kinds.contains(made->kind))
            found.push_back(std::move(*made));
    }
    return found;
}

std::optional<DataDetection::Match> DataDetection::match(const DataDetector::Result& result, std::string_view text,
                                                         const UTF16Index& index) const
{
    const std::optional<std::size_t> start = index.byteOffset(result.location);
    // The length is held against the text's unit count before it is added to the location, so a
    // huge length cannot wrap the sum round to an offset that looks valid.
    const std::optional<std::size_t> end =
        result.length > index.units().size() ? std::nullopt : index.byteOffset(result.location + result.length);
    if (!start || !end || *end < *start)
        return std::nullopt;
    const std::string_view matched = text.substr(*start, *end - *start);

    // The kind starts as date, so the date case leaves it alone while the other two overwrite it.
    Match made{FacetKind::date, result.location, result.length, {}};
    switch (result.type) {
    case DataDetector::Result::Type::date: {
        if (!result.date)
            return std::nullopt;
        std::optional<std::string> value = renderDate(*result.date, matched);
        if (!value)
            return std::nullopt;
        made.value = std::move(*value);
        break;
    }
    case DataDetector::Result::Type::address:
        made.kind = FacetKind::address;
        made.value = addressLine(matched);
        break;
    case DataDetector::Result::Type::phoneNumber: {
        std::optional<std::string> value = phoneValue(result.phoneNumber.value_or(std::string(matched)));
        if (!value)
            return std::nullopt;
        made.kind = FacetKind::phone;
        made.value = std::move(*value);
        break;
    }
    }
    return made;
}

std::optional<std::string> DataDetection::renderDate(std::int64_t date, std::string_view matchedText) const
{
    const std::optional<Calendar::WallTime> time = calendar_.wallTime(date);
    if (!time)
        return std::nullopt;
    const std::string lowered = ASCIIBytes::lowercased(matchedText);
    const bool namesTime =
        std::ranges::any_of(timeMarkers, [&lowered](std::string_view marker) { return lowered.find(marker) != std::string::npos; });
    // Only 12:00 is doubtful: "March 15" at noon gives the day alone, "March 15 12:00" keeps
    // T12:00 because of its colon, and "tonight" at 20:00 keeps T20:00 although it holds no
    // marker.
    if (!namesTime && time->hour == 12 && time->minute == 0)
        return DateRecognizer::formatted(time->day, std::nullopt);
    return DateRecognizer::formatted(time->day, DateRecognizer::Time{time->hour, time->minute});
}

} // namespace tavlo
