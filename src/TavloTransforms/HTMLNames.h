// The fixed tables of element names that reading HTML and converting it into rich text decide by,
// and the lower-casing of the names and values they are looked up with. Names are in lower case;
// every lookup is one hashed probe of a table built once, on first use.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavlo::HTMLParser {

// Elements that stand as blocks: their conversion ends the paragraph around them.
bool isBlockElement(std::string_view name);
// Elements that never hold children.
bool isVoidElement(std::string_view name);
// Elements whose content is raw text, read to their end tag without looking for markup.
bool isRawTextElement(std::string_view name);
// Start tags that close an open "p" when it is the current element.
bool isParagraphCloser(std::string_view name);
// Elements that stop the search for an element that a start tag implicitly closes.
bool isScopeBarrier(std::string_view name);
// Elements that the conversion drops with everything they hold: head, scripts, styles, embedded
// content and form controls.
bool isSkippedElement(std::string_view name);
bool isBoldElement(std::string_view name);
bool isItalicElement(std::string_view name);
bool isStrikeElement(std::string_view name);
bool isCodeElement(std::string_view name);

// The names of open elements that a start tag closes; empty when it closes none.
std::span<const std::string_view> impliedEndTags(std::string_view name);

// The text in lower case by the Unicode rules, without ICU for ASCII text.
std::string lowercasedName(std::string_view text);

} // namespace tavlo::HTMLParser
