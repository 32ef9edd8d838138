// The small steps around the tree builder: the clipboard fragment, attribute lookup, text content
// and the first link.
#include "TavloTransforms/HTMLParser.h"

namespace tavlo::HTMLParser {

// Returns a view into the caller's text, which must outlive it. If either marker is missing, the
// whole text comes back. The end marker is sought only after the start marker, so an earlier one
// is ignored.
std::string_view fragment(std::string_view html)
{
    constexpr std::string_view startMarker = "<!--StartFragment-->";
    constexpr std::string_view endMarker = "<!--EndFragment-->";
    const std::size_t start = html.find(startMarker);
    if (start == std::string_view::npos)
        return html;
    const std::size_t contentStart = start + startMarker.size();
    const std::size_t end = html.find(endMarker, contentStart);
    if (end == std::string_view::npos)
        return html;
    return html.substr(contentStart, end - contentStart);
}

// Null means the attribute is absent, which differs from a present but empty value. The name must
// match in exact case, and the first match wins.
const std::string* Element::attribute(std::string_view attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return &value;
    }
    return nullptr;
}

// Walks depth first, so the text comes in document order, with nothing put between pieces.
void appendTextContent(const std::vector<Node>& nodes, std::string& output)
{
    for (const Node& node : nodes) {
        if (node.isText())
            output += node.text;
        else
            appendTextContent(node.element->children, output);
    }
}

// An outer element is tried before its children. An "a" without a usable href is not taken, but
// its children are still searched.
std::optional<std::pair<std::string, std::string>> firstLink(const std::vector<Node>& nodes)
{
    for (const Node& node : nodes) {
        if (node.isText())
            continue;
        const Element& element = *node.element;
        if (element.name == "a") {
            const std::string* href = element.attribute("href");
            if (href && !href->empty()) {
                std::string text;
                appendTextContent(element.children, text);
                return std::pair{*href, std::move(text)};
            }
        }
        if (auto link = firstLink(element.children))
            return link;
    }
    return std::nullopt;
}

std::vector<RichBlock> blocksFromHTML(std::string_view html)
{
    const std::shared_ptr<Element> root = parse(fragment(html));
    int nestingDepth = 0;
    return blocks(root->children, nestingDepth);
}

} // namespace tavlo::HTMLParser
