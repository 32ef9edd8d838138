// Inline nodes, their structural equality and their plain text.
#include "TavloTransforms/RichInline.h"

#include "Platform/Text/CanonicalEquivalence.h"

#include <cassert>

namespace tavlo {

// `first` is the string of a text or code, a link's url or an image's source; `second` an image's
// alt text.
struct RichInline::Node {
    std::string first;
    std::string second;
    // Filled only for the marks and links; other kinds leave it empty.
    std::vector<RichInline> children;
};

namespace {

// Gives children() something to return by reference for kinds without a child list, including a
// line break, which has no node.
const std::vector<RichInline> noChildren;

} // namespace

RichInline RichInline::text(std::string string)
{
    return {Kind::text, std::make_shared<const Node>(Node{std::move(string), {}, {}})};
}

RichInline RichInline::strong(std::vector<RichInline> children)
{
    return mark(Kind::strong, std::move(children));
}

RichInline RichInline::emphasis(std::vector<RichInline> children)
{
    return mark(Kind::emphasis, std::move(children));
}

RichInline RichInline::strike(std::vector<RichInline> children)
{
    return mark(Kind::strike, std::move(children));
}

// Shared by the three mark factories and withChildren. Another kind is stopped only by the
// assertion, so with assertions disabled the caller must pass a mark.
RichInline RichInline::mark(Kind kind, std::vector<RichInline> children)
{
    assert(kind == Kind::strong || kind == Kind::emphasis || kind == Kind::strike);
    return {kind, std::make_shared<const Node>(Node{{}, {}, std::move(children)})};
}

RichInline RichInline::code(std::string string)
{
    return {Kind::code, std::make_shared<const Node>(Node{std::move(string), {}, {}})};
}

RichInline RichInline::link(std::string url, std::vector<RichInline> children)
{
    return {Kind::link, std::make_shared<const Node>(Node{std::move(url), {}, std::move(children)})};
}

RichInline RichInline::image(std::string source, std::string alt)
{
    return {Kind::image, std::make_shared<const Node>(Node{std::move(source), std::move(alt), {}})};
}

// The one kind built without a node. Code that reads node_ must therefore check the kind or the
// pointer first.
RichInline RichInline::lineBreak()
{
    return {Kind::lineBreak, nullptr};
}

const std::string& RichInline::string() const
{
    assert(kind_ == Kind::text || kind_ == Kind::code);
    return node_->first;
}

// Can be called on every kind, unlike the accessors that assert: text, code, images and line
// breaks give the shared empty list.
const std::vector<RichInline>& RichInline::children() const
{
    return node_ && hasChildren() ? node_->children : noChildren;
}

const std::string& RichInline::url() const
{
    assert(kind_ == Kind::link);
    return node_->first;
}

const std::string& RichInline::source() const
{
    assert(kind_ == Kind::image);
    return node_->first;
}

const std::string& RichInline::alt() const
{
    assert(kind_ == Kind::image);
    return node_->second;
}

// Builds a new node and leaves this value, and any copies sharing its node, unchanged.
RichInline RichInline::withChildren(std::vector<RichInline> children) const
{
    assert(hasChildren());
    if (kind_ == Kind::link)
        return link(url(), std::move(children));
    return mark(kind_, std::move(children));
}

bool operator==(const RichInline& left, const RichInline& right)
{
    if (left.kind_ != right.kind_)
        return false;
    // Besides sparing a walk over shared structure, this settles two line breaks, whose nodes are
    // both null, before the dereferences below.
    if (left.node_ == right.node_)
        return true;
    // All fields can be compared whatever the kind, because the factories leave those a kind does
    // not use empty on both sides.
    return canonicallyEqual(left.node_->first, right.node_->first) && canonicallyEqual(left.node_->second, right.node_->second)
        && left.node_->children == right.node_->children;
}

void appendPlainText(const RichInline& element, std::string& output)
{
    switch (element.kind()) {
    case RichInline::Kind::text:
    case RichInline::Kind::code:
        output += element.string();
        return;
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
    case RichInline::Kind::link:
        // Marks add no characters of their own: a strong "a" followed by a text "b" gives "ab".
        // The recursion goes as deep as the inlines are nested.
        for (const RichInline& child : element.children())
            appendPlainText(child, output);
        return;
    case RichInline::Kind::image:
        output += element.alt();
        return;
    case RichInline::Kind::lineBreak:
        output += '\n';
        return;
    }
}

} // namespace tavlo
