// The character references that HTML decoding knows: 290 named references of the HTML standard's
// table (each standing for one character), the five that also count without their semicolon, and
// the standard's replacements for numeric references to C1 control characters.
//
// Each table is built once, on first use, and only read afterwards, from any thread.
#pragma once

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavlo {

// Entity name (case-sensitive, without "&" and ";") to the character it stands for.
const std::unordered_map<std::string_view, char32_t>& htmlNamedEntities();

// "amp", "lt", "gt", "quot" and "nbsp": recognised without a closing semicolon too.
const std::unordered_set<std::string_view>& entitiesWithoutSemicolon();

// The 27 code points from 0x80 to 0x9F that a numeric reference replaces by another character,
// as Windows-1252 would read the byte (0x80 is "€").
const std::unordered_map<char32_t, char32_t>& numericReferenceReplacements();

} // namespace tavlo
