// The identifier tests in their order; the C library's inet_pton decides what an address is.
#include "TavloDetection/IdentifierHeuristics.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloDetection/IBAN.h"
#include "TavloDetection/TokenShape.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tavlo::IdentifierHeuristics {

namespace {

constexpr std::size_t shortestIdentifier = 5;
constexpr std::size_t longestIdentifier = 2048;
// Lengths in hexadecimal digits of four bits each, so 32 digits are 128 bits and 128 digits are
// 512.
constexpr std::array<std::size_t, 6> digestLengths{32, 40, 56, 64, 96, 128};
constexpr std::size_t longestVersionNumber = 9;

bool isHexDigit(char byte)
{
    return hexDigitValue(byte) >= 0;
}

// Whether inet_pton reads the text as an address of the family.
bool isAddress(std::string_view text, int family)
{
    // inet_pton needs a terminating zero, which a string_view does not promise, hence the copy.
    // The 16 bytes below hold an IPv6 address, the larger of the two families.
    const std::string terminated(text);
    unsigned char address[16];
    return inet_pton(family, terminated.c_str(), address) == 1;
}

// The hexadecimal form of a 128- to 512-bit digest, holding both a decimal digit and a letter.
std::optional<std::string> hexDigest(std::string_view text)
{
    // Hexadecimal digits alone are not enough: a 32-digit decimal number and "deadbeef" written
    // four times both have a fitting length, and both are refused for lacking one of the two kinds
    // of character.
    if (std::ranges::find(digestLengths, text.size()) == digestLengths.end() || !std::ranges::all_of(text, isHexDigit)
        || std::ranges::none_of(text, ASCIIBytes::isDigit) || std::ranges::all_of(text, ASCIIBytes::isDigit))
        return std::nullopt;
    return ASCIIBytes::lowercased(text);
}

// Reads a version number of 1 to 9 digits without a leading zero at `position`, moving past it.
bool readVersionNumber(std::string_view text, std::size_t& position)
{
    const std::size_t start = position;
    while (position < text.size() && ASCIIBytes::isDigit(text[position]) && position - start < longestVersionNumber)
        ++position;
    const std::size_t length = position - start;
    // A digit still ahead means the number has more than nine, so it is refused and not cut short.
    // "0" is accepted below, "01" is not. After a failure `position` may already have moved, which
    // is harmless as the caller gives up at once.
    if (length == 0 || (position < text.size() && ASCIIBytes::isDigit(text[position])))
        return false;
    return length == 1 || text[start] != '0';
}

// major.minor.patch, then optionally "-" or "+" and a tail of letters, digits, ".", "+" and "-".
std::optional<std::string> semanticVersion(std::string_view text)
{
    // The prefix is dropped from the result too: "v1.2.3" becomes "1.2.3".
    if (!text.empty() && (text.front() == 'v' || text.front() == 'V'))
        text.remove_prefix(1);
    std::size_t position = 0;
    for (int number = 0; number < 3; ++number) {
        if (!readVersionNumber(text, position))
            return std::nullopt;
        // Only the first two numbers need a dot after them; what follows the third is left to the
        // tail check.
        if (number < 2) {
            if (position >= text.size() || text[position] != '.')
                return std::nullopt;
            ++position;
        }
    }
    if (position < text.size()) {
        const std::string_view tail = text.substr(position);
        // A lone sign is no tail, so "1.2.3-" is refused while "1.2.3-rc.1" passes.
        if ((tail.front() != '-' && tail.front() != '+') || tail.size() < 2)
            return std::nullopt;
        if (!std::ranges::all_of(tail,
                                 [](char byte) { return ASCIIBytes::isLetterOrDigit(byte) || byte == '.' || byte == '+' || byte == '-'; }))
            return std::nullopt;
    }
    return std::string(text);
}

// One component of a coordinate pair: a number with at least three decimals, optionally followed
// by a degree sign and a hemisphere letter; the negative letter makes it negative.
std::optional<double> coordinate(std::string_view text, char positive, char negative)
{
    std::string_view rest = trimmed(text, isSpaceOrTab);
    double sign = 1;
    if (!rest.empty()) {
        const char letter = ASCIIBytes::uppercased(rest.back());
        if (letter == positive || letter == negative) {
            // The letter is taken off before the degree sign because it stands last. For a
            // latitude, "33.8688° S" loses the S, then the sign, and comes out as -33.8688.
            sign = letter == negative ? -1 : 1;
            rest = trimmed(rest.substr(0, rest.size() - 1), isSpaceOrTab);
        }
    }
    // The degree sign is more than one byte in UTF-8, so its measured size is removed.
    if (rest.ends_with("°"))
        rest.remove_suffix(std::string_view("°").size());
    const std::size_t point = rest.find('.');
    // Asking for three decimals keeps ordinary number pairs such as "1.5, 2.5" from being read as
    // a place.
    if (point == std::string_view::npos || rest.size() - point - 1 < 3)
        return std::nullopt;
    const std::optional<double> value = strictCLocaleDouble(rest);
    if (!value)
        return std::nullopt;
    return *value * sign;
}

std::string shortestDecimal(double value)
{
    // Negative zero compares equal to zero, so this assignment replaces it with the positive one.
    if (value == 0)
        value = 0; // no "-0"
    char digits[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value, so
    // "2.3500" comes out as "2.35".
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return std::string(digits, written.ptr);
}

// Latitude and longitude, within their ranges, separated by a comma.
std::optional<std::string> coordinates(std::string_view text)
{
    // The comma only separates the two numbers. A pair written with decimal commas, such as
    // "48,857, 2,352", falls into four pieces and is refused.
    const std::vector<std::string_view> pieces = nonEmptyPieces(text, ",");
    if (pieces.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = coordinate(pieces[0], 'N', 'S');
    const std::optional<double> longitude = coordinate(pieces[1], 'E', 'W');
    // The comparisons are negated so that a NaN, for which each of them is false, is refused as
    // well.
    if (!latitude || !longitude || !(std::abs(*latitude) <= 90) || !(std::abs(*longitude) <= 180))
        return std::nullopt;
    return shortestDecimal(*latitude) + "," + shortestDecimal(*longitude);
}

// "TBA" and 12 digits, or "1Z" and 16 letters or digits with a digit among them.
std::optional<std::string> trackingNumber(std::string_view text)
{
    const std::string upper = ASCIIBytes::uppercased(text);
    const std::string_view bytes = upper;
    if (bytes.size() == 15 && bytes.starts_with("TBA") && std::ranges::all_of(bytes.substr(3), ASCIIBytes::isDigit))
        return upper;
    // The search for a digit skips the first two bytes, since the 1 of "1Z" would otherwise always
    // satisfy it.
    if (bytes.size() == 18 && bytes.starts_with("1Z") && std::ranges::all_of(bytes, ASCIIBytes::isLetterOrDigit)
        && std::ranges::any_of(bytes.substr(2), ASCIIBytes::isDigit))
        return upper;
    return std::nullopt;
}

} // namespace

std::optional<Facet> identifier(std::string_view text)
{
    if (text.size() < shortestIdentifier || text.size() > longestIdentifier)
        return std::nullopt;
    using Test = std::optional<std::string> (*)(std::string_view);
    // Each test returns the normalised text that becomes the facet's value, or none to let the
    // next one try. A new test needs the same signature and a place in this order.
    const std::pair<Test, FacetKind> tests[] = {
        {uuid, FacetKind::uuid},
        {hexDigest, FacetKind::hash},
        {ipAddress, FacetKind::ipAddress},
        {semanticVersion, FacetKind::semver},
        {coordinates, FacetKind::coordinates},
        {trackingNumber, FacetKind::trackingNumber},
    };
    for (const auto& [test, kind] : tests) {
        if (std::optional<std::string> value = test(text))
            return Facet{kind, std::move(*value)};
    }
    // Stands outside the table because isJWT answers yes or no and has no text to return.
    if (TokenShape::isJWT(text))
        return Facet{FacetKind::jwt, "jwt"};
    if (std::optional<std::string> iban = IBAN::normalized(text))
        return Facet{FacetKind::iban, std::move(*iban)};
    return std::nullopt;
}

std::optional<std::string> uuid(std::string_view text)
{
    // Braces are removed only as a pair, turning 38 bytes into 36. With a single brace 37 bytes
    // remain and the length check fails.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The hyphens follow the groups: after 8 digits, then every fifth byte, at 13, 18 and 23.
        // Hence 32 digits without hyphens are no UUID, and identifier() offers them to hexDigest
        // next.
        const bool hyphenPlace = index == 8 || index == 13 || index == 18 || index == 23;
        if (hyphenPlace ? text[index] != '-' : !isHexDigit(text[index]))
            return std::nullopt;
    }
    return ASCIIBytes::lowercased(text);
}

std::optional<std::string> ipAddress(std::string_view text)
{
    // The longest address inet_ntop writes, then "/128".
    if (text.size() > INET6_ADDRSTRLEN - 1 + 4)
        return std::nullopt;
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos && text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    // Without a slash, `slash` is npos and substr returns the whole text.
    const std::string_view address = text.substr(0, slash);
    const bool isVersion4 = address.find('.') != std::string_view::npos && address.find(':') == std::string_view::npos;
    if (isVersion4 ? !isAddress(address, AF_INET) : std::ranges::count(address, ':') < 2 || !isAddress(address, AF_INET6))
        return std::nullopt;
    if (slash != std::string_view::npos) {
        const std::string_view prefix = text.substr(slash + 1);
        int length = -1;
        const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), length);
        // from_chars accepts a minus sign, so the digit test is what refuses "/-1". A number too
        // large for an int fails through `error`. "/64" fits an IPv6 address but not an IPv4 one.
        if (prefix.empty() || error != std::errc() || end != prefix.data() + prefix.size()
            || !std::ranges::all_of(prefix, ASCIIBytes::isDigit) || length > (isVersion4 ? 32 : 128))
            return std::nullopt;
    }
    return ASCIIBytes::lowercased(text);
}

} // namespace tavlo::IdentifierHeuristics
