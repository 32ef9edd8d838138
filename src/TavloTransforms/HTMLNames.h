// The fixed tables of element names that reading HTML and converting it into rich text decide by,
// and the lower-casing of the names and values they are looked up with.
//
// Names are in lower case. Every table answers for a name with one hashed probe, made once per
// element: the traits of a name gather what all the tables say of it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavlo::HTMLParser {

struct ElementTraits {
    // Stands as a block: its conversion ends the paragraph around it.
    bool isBlock = false;
    // Never holds children.
    bool isVoid = false;
    // Its content is raw text, read to its end tag without looking for markup.
    bool holdsRawText = false;
    // Its start tag closes an open "p" that is the current element.
    bool closesParagraph = false;
    // Stops the search for an element that a start tag implicitly closes.
    bool isScopeBarrier = false;
    // Dropped by the conversion with everything it holds: head, scripts, styles, embedded content
    // and form controls.
    bool isSkipped = false;
    bool isBold = false;
    bool isItalic = false;
    bool isStrike = false;
    bool isCode = false;
    // The names of open elements that its start tag closes.
    std::span<const std::string_view> impliedEnds;
};

// What the tables say of the name; nothing for a name in none of them.
const ElementTraits& elementTraits(std::string_view name);

// The text in lower case by the Unicode rules, without ICU for ASCII text.
std::string lowercasedName(std::string_view text);

} // namespace tavlo::HTMLParser
