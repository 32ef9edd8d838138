// The markup branch: HTML by its head, XML by a parse within the limit.
#include "TavloDetection/StructuredShape.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/Text/XMLWellFormedness.h"
#include "TavloDetection/CharacterWalk.h"

#include <set>

namespace tavlo {

namespace {

constexpr std::size_t headCharacters = 256;

// The names are in lower case because they are compared with a lowercased head; std::less<> lets a
// string_view be looked up without building a string.
const std::set<std::string, std::less<>>& htmlTagNames()
{
    static const std::set<std::string, std::less<>> names{
        "html",   "head",       "body",   "div",   "span",    "p",       "a",        "ul",       "ol",    "li",    "table", "tr",
        "td",     "th",         "thead",  "tbody", "section", "article", "header",   "footer",   "nav",   "main",  "aside", "img",
        "button", "form",       "input",  "label", "select",  "option",  "textarea", "h1",       "h2",    "h3",    "h4",    "h5",
        "h6",     "script",     "style",  "link",  "meta",    "br",      "hr",       "strong",   "em",    "b",     "i",     "pre",
        "code",   "blockquote", "figure", "video", "audio",   "iframe",  "canvas",   "template", "small", "title",
    };
    return names;
}

// The name after "<": letters, numbers (of any script), "-" and ":".
std::string_view tagName(std::string_view head)
{
    // The first character is skipped unread, as the "<". "<h1 class" gives "h1", while "</p>" and
    // "<!--" give an empty name. The result is a view into head.
    CharacterWalk walk(head);
    const std::optional<std::string_view> opening = walk.next();
    if (!opening)
        return {};
    const std::size_t start = opening->size();
    std::size_t end = start;
    while (std::optional<std::string_view> character = walk.next()) {
        const char32_t codePoint = firstCodePoint(*character);
        if (!isLetter(codePoint) && !hasNumericType(codePoint) && *character != "-" && *character != ":")
            break;
        end += character->size();
    }
    return head.substr(start, end - start);
}

} // namespace

std::optional<StructuredShape> StructuredShape::detectMarkup(std::string_view text, std::int64_t limit)
{
    const std::string head = lowercased(characterPrefix(text, headCharacters));
    if (head.starts_with("<!doctype html") || head.starts_with("<html"))
        return StructuredShape{HTML{}};
    const bool declared = head.starts_with("<?xml");
    // A declaration bypasses the name tests, which would refuse "<?xml" for its empty name.
    if (!declared) {
        const std::string_view name = tagName(head);
        // "< b >" has no name and ends here; a comment has none either, but may open an XML
        // document.
        if (name.empty() && !head.starts_with("<!--"))
            return std::nullopt;
        // The name decides before any parse, so "<table>" is HTML even when it is well-formed XML;
        // "<note>" goes on.
        if (htmlTagNames().contains(name))
            return StructuredShape{HTML{}};
    }
    if (exceeds(text, limit))
        return StructuredShape{XML{true}};
    if (isWellFormedXML(text))
        return StructuredShape{XML{true}};
    // A failed parse still counts as XML when a declaration announced it. Undeclared text gives
    // none, and detect goes on to the YAML and table tests.
    if (declared)
        return StructuredShape{XML{false}};
    return std::nullopt;
}

} // namespace tavlo
