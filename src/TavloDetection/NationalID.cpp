// Runs of digits and hyphens, judged as Turkish identity numbers first, then as Social Security
// Numbers.
#include "TavloDetection/NationalID.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>

namespace tavlo::NationalID {

namespace {

// The hyphen is left out on purpose of the test: the search takes hyphens into the run or trims
// them from its end, so one may stand next to a number.
bool isIdentifierNeighbour(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '+' || byte == '.' || byte == '/' || byte == '_';
}

int digitAt(std::string_view digits, std::size_t index)
{
    return digits[index] - '0';
}

// No overflow guard is needed for the parts passed in here, which are at most four digits long.
// The bytes must already be known to be digits.
int digitsValue(std::string_view digits)
{
    int value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

} // namespace

std::vector<Found> find(std::string_view bytes)
{
    std::vector<Found> found;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::size_t start = position;
        // When a start is refused because of its neighbour, the digits directly after it are
        // refused in turn, as a digit is itself a neighbour. In "A123" none of the three starts a
        // run.
        if (!ASCIIBytes::isDigit(bytes[start]) || (start > 0 && isIdentifierNeighbour(bytes[start - 1]))) {
            position = start + 1;
            continue;
        }
        std::size_t end = start;
        while (end < bytes.size() && (ASCIIBytes::isDigit(bytes[end]) || bytes[end] == '-'))
            ++end;
        // Set before the trailing hyphens are trimmed, so the search resumes after the whole run
        // and a rejected run is not tried again from a later digit.
        position = std::max(end, start + 1);
        // This stops at the first byte of the run at the latest, because that byte is a digit.
        while (bytes[end - 1] == '-')
            --end;
        // If hyphens were trimmed, the byte here is a hyphen and passes, whatever follows it.
        if (end < bytes.size() && isIdentifierNeighbour(bytes[end]))
            continue;
        const std::string_view candidate = bytes.substr(start, end - start);
        if (isTurkishIdentityNumber(candidate))
            found.push_back({"TR", {start, end}});
        else if (isSocialSecurityNumber(candidate))
            found.push_back({"US", {start, end}});
    }
    return found;
}

bool isTurkishIdentityNumber(std::string_view candidate)
{
    // The length is tested first, which makes the fixed indexes below valid.
    if (candidate.size() != 11 || candidate[0] == '0' || !std::ranges::all_of(candidate, ASCIIBytes::isDigit))
        return false;
    const int odd = digitAt(candidate, 0) + digitAt(candidate, 2) + digitAt(candidate, 4) + digitAt(candidate, 6) + digitAt(candidate, 8);
    const int even = digitAt(candidate, 1) + digitAt(candidate, 3) + digitAt(candidate, 5) + digitAt(candidate, 7);
    // The difference can be negative and C++ keeps the sign in a remainder, hence the added 10.
    // For the first nine digits 190909090, odd is 1 and even is 36: 7 - 36 = -29, the remainder is
    // -9, and the tenth digit must be 1. The ten digits then sum to 38, so the eleventh must be 8.
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    if (digitAt(candidate, 9) != tenth)
        return false;
    int sum = 0;
    for (std::size_t index = 0; index < 10; ++index)
        sum += digitAt(candidate, index);
    return digitAt(candidate, 10) == sum % 10;
}

bool isSocialSecurityNumber(std::string_view candidate)
{
    // With 11 bytes and hyphens at 3 and 6, the parts have fixed lengths of 3, 2 and 4. A further
    // hyphen, as in "1-2-45-6789", passes here and is caught by the digit test.
    if (candidate.size() != 11 || candidate[3] != '-' || candidate[6] != '-')
        return false;
    const std::string_view area = candidate.substr(0, 3);
    const std::string_view group = candidate.substr(4, 2);
    const std::string_view serial = candidate.substr(7, 4);
    const auto allDigits = [](std::string_view part) { return std::ranges::all_of(part, ASCIIBytes::isDigit); };
    if (!allDigits(area) || !allDigits(group) || !allDigits(serial))
        return false;
    const int areaNumber = digitsValue(area);
    return areaNumber != 0 && areaNumber != 666 && areaNumber < 900 && digitsValue(group) != 0 && digitsValue(serial) != 0;
}

} // namespace tavlo::NationalID
