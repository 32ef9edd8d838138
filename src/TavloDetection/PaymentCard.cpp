// Gathering a candidate over bytes, then length, grouping, issuer and Luhn, cheapest first.
#include "TavloDetection/PaymentCard.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>
#include <string>

namespace tavlo::PaymentCard {

namespace {

// One more than the longest number allowed, so a run that is too long shows up as 20 digits
// instead of passing as its first 19.
constexpr std::size_t mostGatheredDigits = 20;
constexpr std::size_t fewestDigits = 13;
constexpr std::size_t mostDigits = 19;

// A comma or full stop blocks a start whatever stands before it, which keeps the decimals of a
// number from being read as a card.
bool isBoundaryBefore(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == ',' || byte == '.' || byte == '/' || byte == '_';
}

// A letter, digit, slash or underscore glued to the end, or a comma or full stop that goes on
// into a letter or digit (a decimal, a list without spaces).
bool endsBadly(std::string_view bytes, std::size_t end)
{
    if (end >= bytes.size())
        return false;
    const char byte = bytes[end];
    if (ASCIIBytes::isLetterOrDigit(byte) || byte == '/' || byte == '_')
        return true;
    // Punctuation that closes a sentence is allowed: a number followed by ". " or by a full stop
    // at the end of the text still counts.
    return (byte == ',' || byte == '.') && end + 1 < bytes.size() && ASCIIBytes::isLetterOrDigit(bytes[end + 1]);
}

bool isCardSeparator(char byte)
{
    return byte == ' ' || byte == '-';
}

bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

std::vector<ByteRange> find(std::string_view bytes)
{
    std::vector<ByteRange> found;
    std::string digits;
    std::vector<int> groups;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::size_t start = position;
        if (!ASCIIBytes::isDigit(bytes[start]) || (start > 0 && isBoundaryBefore(bytes[start - 1]))) {
            position = start + 1;
            continue;
        }
        digits.clear();
        groups.clear();
        int group = 0;
        // Zero means no separator yet. The first one found fixes the kind for the rest of the
        // candidate.
        char separator = 0;
        std::size_t end = start;
        while (end < bytes.size() && digits.size() < mostGatheredDigits) {
            const char byte = bytes[end];
            if (ASCIIBytes::isDigit(byte)) {
                digits += byte;
                ++group;
                ++end;
                continue;
            }
            const bool sameSeparator = separator == 0 ? isCardSeparator(byte) : byte == separator;
            // A separator is taken only with a digit right behind it. A trailing space thus stays
            // outside the range, and a doubled or different separator ends the candidate.
            if (!sameSeparator || group == 0 || end + 1 >= bytes.size() || !ASCIIBytes::isDigit(bytes[end + 1]))
                break;
            separator = byte;
            groups.push_back(group);
            group = 0;
            ++end;
        }
        // The last group has no separator after it, so it is added here. It is never zero, because
        // a separator is accepted only when a digit follows.
        groups.push_back(group);
        // The search resumes after everything gathered, even if the candidate is then refused. "12
        // 4111 1111 1111 1111" is one candidate with groups 2-4-4-4-4, and the card-like tail is
        // not tried on its own.
        position = std::max(end, start + 1);
        // This also rejects runs cut off at the digit limit, since the byte at the end is then
        // another digit. The rest of such a run cannot start a candidate, because a digit stands
        // before it.
        if (endsBadly(bytes, end))
            continue;
        if (digits.size() < fewestDigits || digits.size() > mostDigits)
            continue;
        if (groupingAccepted(groups, separator != 0) && issuerAccepts(digits) && passesLuhn(digits))
            found.push_back({start, end});
    }
    return found;
}

bool groupingAccepted(std::span<const int> groups, bool separated)
{
    if (!separated)
        return groups.size() == 1 && within(groups[0], fewestDigits, mostDigits);
    // These two forms total 15 and 14 digits. They come first because the rule below demands at
    // least four groups.
    if (groups.size() == 3 && groups[0] == 4 && groups[1] == 6 && (groups[2] == 5 || groups[2] == 4))
        return true;
    if (groups.size() < 4 || !within(groups.back(), 1, 4))
        return false;
    // The last group may be shorter or full: 4-4-4-4 has 16 digits, 4-4-4-4-3 has 19, and 4-4-4-1
    // has 13.
    return std::all_of(groups.begin(), groups.end() - 1, [](int size) { return size == 4; });
}

bool issuerAccepts(std::string_view digits)
{
    if (digits.size() < 4)
        return false;
    const auto length = static_cast<int>(digits.size());
    const int two = prefixValue(2, digits);
    const int three = prefixValue(3, digits);
    const int four = prefixValue(4, digits);
    // Every case returns, so none runs into the next. The length belongs to the prefix: a number
    // starting with 34 must have 15 digits, and one starting with 3530 has 16 to 19.
    switch (digits[0]) {
    case '2':
        return within(four, 2221, 2720) && length == 16;
    case '3':
        if (two == 34 || two == 37)
            return length == 15;
        if (within(four, 3528, 3589))
            return within(length, 16, 19);
        if (within(three, 300, 305) || two == 36 || two == 38 || two == 39)
            return within(length, 14, 19);
        return false;
    case '4':
        return length == 13 || length == 16 || length == 19;
    case '5':
        if (within(two, 51, 55))
            return length == 16;
        if (two == 50 || within(two, 56, 58))
            return within(length, 13, 19);
        return false;
    case '6':
        if (four == 6011 || two == 65 || within(three, 644, 649) || two == 62)
            return within(length, 16, 19);
        if (two == 63 || two == 67)
            return within(length, 13, 19);
        return false;
    default:
        return false;
    }
}

bool passesLuhn(std::string_view digits)
{
    int total = 0;
    bool doubled = false;
    // Works from the right, where the check digit stands undoubled and every second digit after it
    // is doubled. For "18" the sum is 8 + 2 = 10, which passes. An empty text would sum to 0 and
    // pass as well, so the length has to be tested beforehand.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        int value = *digit - '0';
        if (doubled) {
            value *= 2;
            // Taking 9 off equals adding the two digits of the product: 7 doubled is 14, and 14 -
            // 9 = 5 = 1 + 4.
            if (value > 9)
                value -= 9;
        }
        total += value;
        doubled = !doubled;
    }
    return total % 10 == 0;
}

int prefixValue(int count, std::string_view digits)
{
    int value = 0;
    // A text shorter than the count yields the value of what is there. Counts here go up to 4, far
    // from overflowing.
    for (int index = 0; index < count && static_cast<std::size_t>(index) < digits.size(); ++index)
        value = value * 10 + (digits[static_cast<std::size_t>(index)] - '0');
    return value;
}

} // namespace tavlo::PaymentCard
