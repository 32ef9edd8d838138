// Byte classes of ASCII, for code that reads a text's UTF-8 bytes (detectors, parsers of markup and
// templates). A byte of a multi-byte character is never an ASCII letter, digit or blank.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tavlo::ASCIIBytes {

constexpr bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

constexpr bool isUppercase(char byte)
{
    return byte >= 'A' && byte <= 'Z';
}

constexpr bool isLowercase(char byte)
{
    return byte >= 'a' && byte <= 'z';
}

constexpr bool isLetter(char byte)
{
    return isUppercase(byte) || isLowercase(byte);
}

constexpr bool isLetterOrDigit(char byte)
{
    return isLetter(byte) || isDigit(byte);
}

// Tab, line feed, vertical tab, form feed, carriage return and space.
constexpr bool isWhitespace(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

constexpr bool isNonASCII(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

// Whether every byte is ASCII: the fast path of the text routines whose full form needs ICU
// (normalisation, case mapping, domain names), which ASCII text never does.
constexpr bool isASCII(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), isNonASCII);
}

constexpr char lowercased(char byte)
{
    return isUppercase(byte) ? static_cast<char>(byte - 'A' + 'a') : byte;
}

constexpr char uppercased(char byte)
{
    return isLowercase(byte) ? static_cast<char>(byte - 'a' + 'A') : byte;
}

// The text with A to Z lowered and every other byte as it was.
inline std::string lowercased(std::string_view text)
{
    std::string lowered(text);
    for (char& byte : lowered)
        byte = lowercased(byte);
    return lowered;
}

// The text with a to z raised and every other byte as it was.
inline std::string uppercased(std::string_view text)
{
    std::string raised(text);
    for (char& byte : raised)
        byte = uppercased(byte);
    return raised;
}

// How many pieces with at least one byte lie between the separators ("a  b" holds two words).
inline std::size_t nonEmptyPieceCount(std::string_view text, char separator)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != separator && (index == 0 || text[index - 1] == separator))
            ++count;
    }
    return count;
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view lowercasePrefix)
{
    if (text.size() < lowercasePrefix.size())
        return false;
    for (std::size_t index = 0; index < lowercasePrefix.size(); ++index) {
        if (lowercased(text[index]) != lowercasePrefix[index])
            return false;
    }
    return true;
}

} // namespace tavlo::ASCIIBytes
