#include "TavloTransforms/HTMLNames.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CaseMapping.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tavlo::HTMLParser {

namespace {

using NameSet = std::unordered_set<std::string_view>;

bool contains(const NameSet& names, std::string_view name)
{
    return names.contains(name);
}

} // namespace

bool isBlockElement(std::string_view name)
{
    static const NameSet names{"p",       "div",    "h1",     "h2",     "h3",         "h4",      "h5",      "h6",
                               "ul",      "ol",     "li",     "blockquote", "pre",  "hr",      "table",   "thead",
                               "tbody",   "tfoot",  "tr",     "td",     "th",         "section", "article", "header",
                               "footer",  "main",   "nav",    "aside",  "figure",     "figcaption", "dl",   "dt",
                               "dd",      "address", "center", "body",  "html",       "details", "summary", "caption",
                               "form",    "fieldset", "legend"};
    return contains(names, name);
}

bool isVoidElement(std::string_view name)
{
    static const NameSet names{"area", "base",  "br",    "col",   "embed",  "hr",    "img",
                               "input", "link", "meta",  "param", "source", "track", "wbr"};
    return contains(names, name);
}

bool isRawTextElement(std::string_view name)
{
    static const NameSet names{"script", "style", "textarea", "title", "xmp"};
    return contains(names, name);
}

bool isParagraphCloser(std::string_view name)
{
    static const NameSet names{"p",       "div",    "h1",      "h2",     "h3",     "h4",      "h5",   "h6",
                               "ul",      "ol",     "blockquote", "pre", "hr",     "table",   "section", "article",
                               "header",  "footer", "dl",      "address", "figure", "main",   "nav",  "aside"};
    return contains(names, name);
}

bool isScopeBarrier(std::string_view name)
{
    static const NameSet names{"ul", "ol", "table", "dl", "#root"};
    return contains(names, name);
}

bool isSkippedElement(std::string_view name)
{
    static const NameSet names{"head",   "script", "style",  "noscript", "template", "title",    "meta",
                               "link",   "svg",    "math",   "iframe",   "object",   "embed",    "canvas",
                               "button", "select", "input",  "textarea", "video",    "audio",    "map"};
    return contains(names, name);
}

bool isBoldElement(std::string_view name)
{
    return name == "b" || name == "strong";
}

bool isItalicElement(std::string_view name)
{
    static const NameSet names{"i", "em", "cite", "var", "dfn"};
    return contains(names, name);
}

bool isStrikeElement(std::string_view name)
{
    return name == "s" || name == "strike" || name == "del";
}

bool isCodeElement(std::string_view name)
{
    static const NameSet names{"code", "kbd", "samp", "tt"};
    return contains(names, name);
}

std::span<const std::string_view> impliedEndTags(std::string_view name)
{
    static constexpr std::string_view listItem[]{"li"};
    static constexpr std::string_view definition[]{"dt", "dd"};
    static constexpr std::string_view row[]{"tr", "td", "th"};
    static constexpr std::string_view cell[]{"td", "th"};
    static constexpr std::string_view option[]{"option"};
    static constexpr std::string_view paragraph[]{"p"};
    static const std::unordered_map<std::string_view, std::span<const std::string_view>> table{
        {"li", listItem}, {"dt", definition}, {"dd", definition}, {"tr", row},
        {"td", cell},     {"th", cell},       {"option", option}, {"p", paragraph}};
    const auto found = table.find(name);
    return found == table.end() ? std::span<const std::string_view>() : found->second;
}

std::string lowercasedName(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
        return lowercased(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLowercase);
    return lower;
}

} // namespace tavlo::HTMLParser
