// Where the characters (extended grapheme clusters) of a text begin, for parsers that index and
// count characters over many short texts, one line at a time.
//
// CharacterIterator makes a break iterator per text; these functions keep one per thread and
// use it only where it is needed: two ASCII characters other than CR LF always stand apart, so
// ASCII text needs no segmentation at all, and text of letters, marks and punctuation is cut by
// each code point's break class alone. Hangul, regional indicators, prepended marks and
// pictographs go through the break iterator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo {

// Whether every byte of the text is a character of its own: ASCII without a CR LF pair.
bool isEveryByteACharacter(std::string_view text);

// The byte offset at which each character of valid UTF-8 text begins, in order, followed by the
// text's size; so a text of n characters gives n + 1 offsets. The text must be under 4 GiB.
std::vector<std::uint32_t> characterStarts(std::string_view text);
// The same into `starts`, replacing what it held: a buffer reused for many texts.
void findCharacterStarts(std::string_view text, std::vector<std::uint32_t>& starts);

// Whether the code point never starts a character but joins the one before it: grapheme cluster
// break classes Extend, ZWJ and SpacingMark.
bool continuesCharacter(char32_t codePoint);

// Whether the ASCII byte at `offset` is a whole character: no CR LF pair, and no combining mark
// or joiner after it. `offset` must hold an ASCII byte of valid UTF-8 text.
bool isASCIICharacterAt(std::string_view text, std::size_t offset);

} // namespace tavlo
