/*
 * Gathers several lists of element names into one hash table, so that a single lookup tells
 * everything the lists say of a name. The table is filled on the first call of elementTraits and
 * stays unchanged afterwards; a name in no list gets a shared set of default traits. Lookup
 * compares exact bytes, so names must first be lower-cased, which lowercasedName does. To change
 * how an element is treated, edit the lists; a new list also needs its own step in makeTraits.
 */
#include "TavloTransforms/HTMLNames.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CaseMapping.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace tavlo::HTMLParser {

namespace {

constexpr std::string_view blockElements[]{"p",     "div",     "h1",         "h2",      "h3",      "h4",       "h5",      "h6",     "ul",
                                           "ol",    "li",      "blockquote", "pre",     "hr",      "table",    "thead",   "tbody",  "tfoot",
                                           "tr",    "td",      "th",         "section", "article", "header",   "footer",  "main",   "nav",
                                           "aside", "figure",  "figcaption", "dl",      "dt",      "dd",       "address", "center", "body",
                                           "html",  "details", "summary",    "caption", "form",    "fieldset", "legend"};
constexpr std::string_view voidElements[]{"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                          "input", "link", "meta", "param", "source", "track", "wbr"};
constexpr std::string_view rawTextElements[]{"script", "style", "textarea", "title", "xmp"};
constexpr std::string_view paragraphClosers[]{"p",      "div",    "h1",         "h2",      "h3",     "h4",    "h5",      "h6",
                                              "ul",     "ol",     "blockquote", "pre",     "hr",     "table", "section", "article",
                                              "header", "footer", "dl",         "address", "figure", "main",  "nav",     "aside"};
constexpr std::string_view scopeBarriers[]{"ul", "ol", "table", "dl", "#root"};
constexpr std::string_view skippedElements[]{"head",   "script", "style", "noscript", "template", "title", "meta",
                                             "link",   "svg",    "math",  "iframe",   "object",   "embed", "canvas",
                                             "button", "select", "input", "textarea", "video",    "audio", "map"};
constexpr std::string_view boldElements[]{"b", "strong"};
constexpr std::string_view italicElements[]{"i", "em", "cite", "var", "dfn"};
constexpr std::string_view strikeElements[]{"s", "strike", "del"};
constexpr std::string_view codeElements[]{"code", "kbd", "samp", "tt"};

// Each list below names what one start tag closes. A cell ends an open cell but not its row, while
// a row ends both an open row and its cells.
constexpr std::string_view listItemEnds[]{"li"};
constexpr std::string_view definitionEnds[]{"dt", "dd"};
constexpr std::string_view rowEnds[]{"tr", "td", "th"};
constexpr std::string_view cellEnds[]{"td", "th"};
constexpr std::string_view optionEnds[]{"option"};
constexpr std::string_view paragraphEnds[]{"p"};

// FNV-1a: names are a few ASCII letters, for which it is quicker than the general string hash.
struct NameHash {
    // The cast to unsigned char keeps a byte of 0x80 or above from being sign-extended into the
    // upper bits of the hash where char is signed.
    std::size_t operator()(std::string_view name) const
    {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char byte : name)
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        return static_cast<std::size_t>(hash);
    }
};

using TraitsTable = std::unordered_map<std::string_view, ElementTraits, NameHash>;

TraitsTable makeTraits()
{
    TraitsTable traits;
    // Indexing creates a missing entry with all flags false, and then sets just one flag, so lists
    // may overlap in any order: "hr" ends up as a block, void and closing a paragraph.
    const auto mark = [&](std::span<const std::string_view> names, bool ElementTraits::*flag) {
        for (const std::string_view name : names)
            traits[name].*flag = true;
    };
    mark(blockElements, &ElementTraits::isBlock);
    mark(voidElements, &ElementTraits::isVoid);
    mark(rawTextElements, &ElementTraits::holdsRawText);
    mark(paragraphClosers, &ElementTraits::closesParagraph);
    mark(scopeBarriers, &ElementTraits::isScopeBarrier);
    mark(skippedElements, &ElementTraits::isSkipped);
    mark(boldElements, &ElementTraits::isBold);
    mark(italicElements, &ElementTraits::isItalic);
    mark(strikeElements, &ElementTraits::isStrike);
    mark(codeElements, &ElementTraits::isCode);
    // The spans only point at the arrays above, which have static storage and so outlive the
    // table. A span over a local list would dangle.
    traits["li"].impliedEnds = listItemEnds;
    traits["dt"].impliedEnds = definitionEnds;
    traits["dd"].impliedEnds = definitionEnds;
    traits["tr"].impliedEnds = rowEnds;
    traits["td"].impliedEnds = cellEnds;
    traits["th"].impliedEnds = cellEnds;
    traits["option"].impliedEnds = optionEnds;
    traits["p"].impliedEnds = paragraphEnds;
    return traits;
}

} // namespace

const ElementTraits& elementTraits(std::string_view name)
{
    static const TraitsTable traits = makeTraits();
    static const ElementTraits none;
    // Uses find because the table is const and an unknown name must not add an entry.
    const auto found = traits.find(name);
    return found == traits.end() ? none : found->second;
}

std::string lowercasedName(std::string_view text)
{
    // The ASCII path changes single bytes, so text with any byte of 0x80 or above goes to the
    // Unicode mapping. Without the cast, such bytes would be negative where char is signed and the
    // test would miss them.
    if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
        return lowercased(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLowercase);
    return lower;
}

} // namespace tavlo::HTMLParser
