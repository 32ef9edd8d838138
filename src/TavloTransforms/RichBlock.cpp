// Block nodes and their structural equality. A node holds only its own case's payload.
#include "TavloTransforms/RichBlock.h"

#include "Platform/Text/CanonicalEquivalence.h"

#include <cassert>
#include <variant>

namespace tavlo {

namespace {

// Paragraphs and headings.
struct InlineContent {
    RichBlock::Inlines inlines;
    // Stays 0 for a paragraph; only a heading sets it.
    std::int64_t level = 0;

    bool operator==(const InlineContent&) const = default;
};

struct ListContent {
    bool ordered;
    std::int64_t start;
    std::vector<RichBlock::ListItem> items;

    bool operator==(const ListContent&) const = default;
};

struct QuoteContent {
    std::vector<RichBlock> blocks;

    bool operator==(const QuoteContent&) const = default;
};

struct CodeContent {
    std::string text;
    std::optional<std::string> language;

    bool operator==(const CodeContent& other) const
    {
        // Comparing has_value first means the strings are dereferenced only when both are present;
        // an absent language and an empty one therefore differ.
        const bool sameLanguage =
            language.has_value() == other.language.has_value() && (!language || canonicallyEqual(*language, *other.language));
        return sameLanguage && canonicallyEqual(text, other.text);
    }
};

struct TableContent {
    std::vector<RichBlock::TableRow> rows;

    bool operator==(const TableContent&) const = default;
};

} // namespace

// The alternative held must agree with the block's kind_. The factories below set both together,
// and since nodes are const once built, the pair cannot drift apart.
struct RichBlock::Node {
    // A rule's node holds nothing.
    std::variant<std::monostate, InlineContent, ListContent, QuoteContent, CodeContent, TableContent> content;
};

RichBlock RichBlock::paragraph(Inlines inlines)
{
    return {Kind::paragraph, std::make_shared<const Node>(Node{InlineContent{std::move(inlines), 0}})};
}

RichBlock RichBlock::heading(std::int64_t level, Inlines inlines)
{
    return {Kind::heading, std::make_shared<const Node>(Node{InlineContent{std::move(inlines), level}})};
}

RichBlock RichBlock::list(bool ordered, std::int64_t start, std::vector<ListItem> items)
{
    return {Kind::list, std::make_shared<const Node>(Node{ListContent{ordered, start, std::move(items)}})};
}

RichBlock RichBlock::quote(std::vector<RichBlock> blocks)
{
    return {Kind::quote, std::make_shared<const Node>(Node{QuoteContent{std::move(blocks)}})};
}

RichBlock RichBlock::code(std::string text, std::optional<std::string> language)
{
    return {Kind::code, std::make_shared<const Node>(Node{CodeContent{std::move(text), std::move(language)}})};
}

RichBlock RichBlock::table(std::vector<TableRow> rows)
{
    return {Kind::table, std::make_shared<const Node>(Node{TableContent{std::move(rows)}})};
}

// The value-initialised node holds std::monostate, so a rule has a real node as well and equality
// can dereference it like that of other kinds.
RichBlock RichBlock::rule()
{
    return {Kind::rule, std::make_shared<const Node>()};
}

// The reference points into the shared node, so it stays valid only while some copy of this block
// keeps that node alive.
const RichBlock::Inlines& RichBlock::inlines() const
{
    assert(kind_ == Kind::paragraph || kind_ == Kind::heading);
    return std::get<InlineContent>(node_->content).inlines;
}

// A paragraph holds the same InlineContent, so std::get alone would accept it and return 0; only
// the assertion tells the two apart.
std::int64_t RichBlock::level() const
{
    assert(kind_ == Kind::heading);
    return std::get<InlineContent>(node_->content).level;
}

// On a block that is not a list, std::get throws std::bad_variant_access. The accessors below rely
// on the same check for their own payload.
bool RichBlock::ordered() const
{
    return std::get<ListContent>(node_->content).ordered;
}

std::int64_t RichBlock::start() const
{
    return std::get<ListContent>(node_->content).start;
}

const std::vector<RichBlock::ListItem>& RichBlock::items() const
{
    return std::get<ListContent>(node_->content).items;
}

const std::vector<RichBlock>& RichBlock::blocks() const
{
    return std::get<QuoteContent>(node_->content).blocks;
}

const std::string& RichBlock::codeText() const
{
    return std::get<CodeContent>(node_->content).text;
}

const std::optional<std::string>& RichBlock::language() const
{
    return std::get<CodeContent>(node_->content).language;
}

const std::vector<RichBlock::TableRow>& RichBlock::rows() const
{
    return std::get<TableContent>(node_->content).rows;
}

// The kinds must be compared first: a paragraph and a heading of level 0 with the same inlines
// have equal content. Copies that share a node are equal without a walk; otherwise the comparison
// recurses through nested blocks.
bool operator==(const RichBlock& left, const RichBlock& right)
{
    return left.kind_ == right.kind_ && (left.node_ == right.node_ || left.node_->content == right.node_->content);
}

} // namespace tavlo
