// Whether a short copied text is a postal address, folded into one line, without the data
// detector. It knows the street words of Turkish, English and German addresses, the Turkish words
// for number, floor and flat, United States ZIP codes after a state code, five-digit postal codes
// before a place name, and British postcodes.
//
// Letters, numbers and capitals are judged per character by the Unicode properties of its first
// scalar, and lengths of words are counted in characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::AddressHeuristics {

// The address a text of 10 to 300 bytes and 1 to 6 non-blank lines is: its trimmed lines joined
// by ", ".
std::optional<std::string> address(std::string_view text);

// The steps of `address`.

// The runs of letters and numbers, in order.
std::vector<std::string> words(std::string_view text);
// A Turkish, English or German street word in its place; `lowered` holds the folded words.
bool hasStreetWord(const std::vector<std::string>& words, const std::vector<std::string>& lowered);
// A place and its province written "Kadıköy/İstanbul".
bool hasCitySlash(std::string_view text);
// "no", "kat", "daire" or "d" followed by a number.
bool hasNumberWord(const std::vector<std::string>& lowered);
// A ZIP code after a state code or a five-digit code before a place name, or a British postcode.
bool hasPostalCode(const std::vector<std::string>& words);
// The first half of a British postcode ("SW1A", "M1").
bool isOutwardCode(std::string_view word);

} // namespace tavlo::AddressHeuristics
