// The length table, the MOD 97-10 check and the search of IBANs over bytes.
#include "TavloDetection/IBAN.h"

#include "Platform/Text/ASCIIBytes.h"

#include <charconv>

namespace tavlo::IBAN {

namespace {

// A written IBAN may be longer than a compact one: 34 characters in groups of four need eight
// spaces, which gives 42.
constexpr std::size_t shortestIBAN = 15;
constexpr std::size_t longestIBAN = 34;
constexpr std::size_t longestWrittenIBAN = 42;

// The only source of the table: country code and total length, one entry per country.
constexpr std::string_view countryLengths =
    "AD24 AE23 AL28 AT20 AZ28 BA20 BE16 BG22 BH22 BR29 BY28 CH21 CR22 CY28 CZ24 DE22 DK18 DO28 EE20 EG29 "
    "ES24 FI18 FO18 FR27 GB22 GE22 GI23 GL18 GR27 GT28 HR21 HU28 IE22 IL23 IQ23 IS26 IT27 JO30 KW30 KZ20 "
    "LB28 LC32 LI21 LT20 LU20 LV21 MC27 MD24 ME22 MK19 MR27 MT31 MU30 NL18 NO15 PK24 PL28 PS29 PT25 QA29 "
    "RO24 RS22 SA24 SC31 SE24 SI19 SK24 SM27 ST25 SV28 TL23 TN24 TR26 UA29 VA22 VG24 XK20";

// Both letters are raised to capitals first, so "de" and "DE" share the key 0x4445. The casts to
// unsigned char keep a byte of 0x80 or above from spreading its sign bits over the other half of
// the key.
std::uint16_t countryKey(char first, char second)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(ASCIIBytes::uppercased(first)) << 8
                                      | static_cast<unsigned char>(ASCIIBytes::uppercased(second)));
}

std::optional<int> countryLength(char first, char second)
{
    const auto& table = lengths();
    const auto found = table.find(countryKey(first, second));
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

bool isCapitalOrDigit(char byte)
{
    return ASCIIBytes::isUppercase(byte) || ASCIIBytes::isDigit(byte);
}

} // namespace

const std::unordered_map<std::uint16_t, int>& lengths()
{
    static const std::unordered_map<std::uint16_t, int> table = [] {
        std::unordered_map<std::uint16_t, int> parsed;
        std::size_t start = 0;
        while (start < countryLengths.size()) {
            std::size_t end = countryLengths.find(' ', start);
            // The last entry has no space after it, so it ends where the text does; `start` then
            // passes the end and stops the loop.
            if (end == std::string_view::npos)
                end = countryLengths.size();
            const std::string_view token = countryLengths.substr(start, end - start);
            start = end + 1;
            if (token.size() < 3)
                continue;
            int length = 0;
            // An entry is kept only if everything after its two letters is a number. The pieces of
            // the literal end in a space for this reason: without it, "EG29" and "ES24" would join
            // into one token and both countries would be lost.
            const auto [rest, error] = std::from_chars(token.data() + 2, token.data() + token.size(), length);
            if (error == std::errc() && rest == token.data() + token.size())
                parsed.emplace(countryKey(token[0], token[1]), length);
        }
        return parsed;
    }();
    return table;
}

bool isValid(std::string_view compact)
{
    // The length is checked first because the layout test below reads the first four bytes without
    // looking at the size.
    if (compact.size() < shortestIBAN || compact.size() > longestIBAN)
        return false;
    if (!ASCIIBytes::isUppercase(compact[0]) || !ASCIIBytes::isUppercase(compact[1]) || !ASCIIBytes::isDigit(compact[2])
        || !ASCIIBytes::isDigit(compact[3]))
        return false;
    const std::optional<int> length = countryLength(compact[0], compact[1]);
    if (!length || static_cast<std::size_t>(*length) != compact.size())
        return false;
    // The first four bytes move to the end; the remainder never passes 96 x 100 + 35.
    int remainder = 0;
    // Starting four bytes in and wrapping round reads the text as if its first four bytes stood at
    // the end, without building a second string.
    for (std::size_t step = 0; step < compact.size(); ++step) {
        const char byte = compact[(step + 4) % compact.size()];
        if (!isCapitalOrDigit(byte))
            return false;
        // A digit adds one decimal place and a letter two, as A counts as 10 and Z as 35. With a
        // remainder of 5, the letter B gives 5 x 100 + 11 = 511, which leaves 26 after division by
        // 97. Reducing at each step keeps the number small however long the IBAN is.
        remainder = ASCIIBytes::isDigit(byte) ? remainder * 10 + (byte - '0') : remainder * 100 + (byte - 'A' + 10);
        remainder %= 97;
    }
    return remainder == 1;
}

std::optional<std::string> normalized(std::string_view text)
{
    // This bounds the text as written, spaces included; isValid then applies the tighter limits to
    // what is left without them.
    if (text.size() < shortestIBAN || text.size() > longestWrittenIBAN)
        return std::nullopt;
    std::string compact;
    for (const char byte : text) {
        if (byte == ' ')
            continue;
        if (!ASCIIBytes::isLetterOrDigit(byte))
            return std::nullopt;
        compact += ASCIIBytes::uppercased(byte);
    }
    if (!isValid(compact))
        return std::nullopt;
    return compact;
}

std::vector<ByteRange> find(std::string_view bytes)
{
    std::vector<ByteRange> found;
    std::string gathered;
    std::size_t position = 0;
    // `position` never passes the end, so the subtraction cannot wrap, and the 15 bytes that
    // remain cover the four read below.
    while (bytes.size() - position >= shortestIBAN) {
        const std::size_t start = position;
        // Moves on by one byte before any test, so each `continue` below tries the next start;
        // only a valid IBAN moves further.
        position = start + 1;
        // Letter, letter, digit, digit, not glued to what stands before.
        if (!ASCIIBytes::isLetter(bytes[start]) || !ASCIIBytes::isLetter(bytes[start + 1]) || !ASCIIBytes::isDigit(bytes[start + 2])
            || !ASCIIBytes::isDigit(bytes[start + 3]))
            continue;
        if (start > 0 && ASCIIBytes::isLetterOrDigit(bytes[start - 1]))
            continue;
        const std::optional<int> length = countryLength(bytes[start], bytes[start + 1]);
        if (!length)
            continue;
        const auto wanted = static_cast<std::size_t>(*length);
        gathered.clear();
        std::size_t end = start;
        // Collects exactly as many characters as the country asks for, while `end` also counts the
        // spaces. "NO93 8601 1117 947" gathers 15 characters over 18 bytes.
        while (gathered.size() < wanted && end < bytes.size()) {
            const char byte = bytes[end];
            if (ASCIIBytes::isLetterOrDigit(byte)) {
                gathered += ASCIIBytes::uppercased(byte);
                ++end;
                continue;
            }
            // One space between groups of four, followed by the next character.
            if (byte == ' ' && gathered.size() % 4 == 0 && end + 1 < bytes.size() && ASCIIBytes::isLetterOrDigit(bytes[end + 1])) {
                ++end;
                continue;
            }
            break;
        }
        // Refuses a candidate that stopped short, and one whose last character runs straight into
        // another letter or digit.
        if (gathered.size() != wanted || (end < bytes.size() && ASCIIBytes::isLetterOrDigit(bytes[end])))
            continue;
        if (!isValid(gathered))
            continue;
        found.push_back({start, end});
        // Going on behind the match keeps the ranges apart and in ascending order.
        position = end;
    }
    return found;
}

} // namespace tavlo::IBAN
