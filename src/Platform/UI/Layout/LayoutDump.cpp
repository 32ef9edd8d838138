// Searching and printing the placed tree.
#include "Platform/UI/Layout/LayoutDump.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace tavlo::ui {
namespace {

const LayoutDump::Node* findTagged(const LayoutDump::Node& node, std::string_view testTag)
{
    if (node.testTag == testTag)
        return &node;
    for (const LayoutDump::Node& child : node.children) {
        if (const LayoutDump::Node* found = findTagged(child, testTag))
            return found;
    }
    return nullptr;
}

void print(const LayoutDump::Node& node, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.kind;
    if (!node.testTag.empty())
        out << " [" << node.testTag << ']';
    out << " (" << node.frame.minX() << ", " << node.frame.minY() << ", " << node.frame.width() << " × " << node.frame.height() << ')';
    if (node.text) {
        out << " \"" << node.text->text << '"';
        if (node.text->truncated)
            out << " truncated";
        out << ", " << node.text->lineCount << (node.text->lineCount == 1 ? " line" : " lines");
    }
    if (node.focused)
        out << " focused";
    out << '\n';
    for (const LayoutDump::Node& child : node.children)
        print(child, depth + 1, out);
}

} // namespace

const LayoutDump::Node& LayoutDump::find(std::string_view testTag) const
{
    if (const Node* found = findTagged(root_, testTag))
        return *found;
    throw std::out_of_range("No view is tagged \"" + std::string(testTag) + "\" in this layout:\n" + text());
}

std::string LayoutDump::text() const
{
    std::ostringstream out;
    out << std::setprecision(10);
    print(root_, 0, out);
    return out.str();
}

} // namespace tavlo::ui
