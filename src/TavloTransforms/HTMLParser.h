// Reading HTML as other applications put it on the clipboard, and converting it into rich text.
//
// A forgiving reader for clipboard HTML, not a conforming HTML parser: it never fails, reads on
// over any malformed input, and bounds what it builds. Callers take these steps in order:
// `fragment` cuts the copied part out of a whole document, `parse` builds a tree of elements and
// texts under a root named "#root", and then either `blocks` converts the root's children into
// rich text or `firstLink` finds the first hyperlink.
//
// Safe by construction: these are pure functions of their arguments with no file, network or
// process access, so they may run on any thread, several at once. Images stay references and are
// never loaded; scripts, styles, embedded content and form controls leave no trace in the rich
// text, and "javascript:" links become their text. Input that is not valid UTF-8 is repaired at
// entry, and NUL characters are dropped. At most 40 elements are open below the root at once, so
// no tree nests deeper, and tokenising is one forward pass.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo::HTMLParser {

struct Element;

// One child of an element: a text (character references decoded, except in raw-text elements),
// or an element.
struct Node {
    std::shared_ptr<Element> element;
    std::string text;

    bool isText() const { return element == nullptr; }
};

struct Element {
    // In lower case; "#root" for the root.
    std::string name;
    // Names in lower case, each once (the first occurrence in the tag wins), values decoded.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node> children;

    const std::string* attribute(std::string_view attributeName) const;
};

// How many elements can be open below the root at once; a start tag beyond is dropped.
constexpr std::size_t maximumOpenElements = 40;
// How deep the conversion into rich text follows elements; deeper ones give nothing. Trees that
// `parse` builds never come near it; it guards trees built otherwise.
constexpr int maximumConversionDepth = 199;

// The text between "<!--StartFragment-->" and the first "<!--EndFragment-->" after it, when the
// source marked the copied part so (markers matched exactly, case included); else the whole text.
std::string_view fragment(std::string_view html);

// The tree of the HTML text. Never fails.
std::shared_ptr<Element> parse(std::string_view html);

// The href, exactly as written, and the text content of the first "a" with a non-empty href,
// depth first in document order.
std::optional<std::pair<std::string, std::string>> firstLink(const std::vector<Node>& nodes);

// Appends every text under the nodes, depth first in document order, those of elements that the
// conversion skips included.
void appendTextContent(const std::vector<Node>& nodes, std::string& output);

// The rich text of the nodes (callers pass the root's children). `nestingDepth` counts the
// elements being converted; callers start it at 0 and find it back at its value on return.
std::vector<RichBlock> blocks(const std::vector<Node>& nodes, int& nestingDepth);

// `fragment`, `parse` and `blocks` of the root's children, in one.
std::vector<RichBlock> blocksFromHTML(std::string_view html);

} // namespace tavlo::HTMLParser
