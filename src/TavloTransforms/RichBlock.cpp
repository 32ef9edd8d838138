// Block nodes and their structural equality.
#include "TavloTransforms/RichBlock.h"

#include "Platform/Text/CanonicalEquivalence.h"

#include <cassert>

namespace tavlo {

// One node shape for every case; each case fills only its own fields.
struct RichBlock::Node {
    Inlines inlines;
    // A heading's level or a list's start.
    std::int64_t number = 0;
    bool ordered = false;
    std::vector<ListItem> items;
    std::vector<RichBlock> blocks;
    std::string text;
    std::optional<std::string> language;
    std::vector<TableRow> rows;

    bool operator==(const Node& other) const
    {
        const bool sameLanguage = language.has_value() == other.language.has_value()
            && (!language || canonicallyEqual(*language, *other.language));
        return inlines == other.inlines && number == other.number && ordered == other.ordered && items == other.items
            && blocks == other.blocks && canonicallyEqual(text, other.text) && sameLanguage && rows == other.rows;
    }
};

RichBlock RichBlock::paragraph(Inlines inlines)
{
    return {Kind::paragraph, std::make_shared<const Node>(Node{.inlines = std::move(inlines)})};
}

RichBlock RichBlock::heading(std::int64_t level, Inlines inlines)
{
    return {Kind::heading, std::make_shared<const Node>(Node{.inlines = std::move(inlines), .number = level})};
}

RichBlock RichBlock::list(bool ordered, std::int64_t start, std::vector<ListItem> items)
{
    return {Kind::list, std::make_shared<const Node>(Node{.number = start, .ordered = ordered, .items = std::move(items)})};
}

RichBlock RichBlock::quote(std::vector<RichBlock> blocks)
{
    return {Kind::quote, std::make_shared<const Node>(Node{.blocks = std::move(blocks)})};
}

RichBlock RichBlock::code(std::string text, std::optional<std::string> language)
{
    return {Kind::code, std::make_shared<const Node>(Node{.text = std::move(text), .language = std::move(language)})};
}

RichBlock RichBlock::table(std::vector<TableRow> rows)
{
    return {Kind::table, std::make_shared<const Node>(Node{.rows = std::move(rows)})};
}

RichBlock RichBlock::rule()
{
    return {Kind::rule, std::make_shared<const Node>()};
}

const RichBlock::Inlines& RichBlock::inlines() const
{
    assert(kind_ == Kind::paragraph || kind_ == Kind::heading);
    return node_->inlines;
}

std::int64_t RichBlock::level() const
{
    assert(kind_ == Kind::heading);
    return node_->number;
}

bool RichBlock::ordered() const
{
    assert(kind_ == Kind::list);
    return node_->ordered;
}

std::int64_t RichBlock::start() const
{
    assert(kind_ == Kind::list);
    return node_->number;
}

const std::vector<RichBlock::ListItem>& RichBlock::items() const
{
    assert(kind_ == Kind::list);
    return node_->items;
}

const std::vector<RichBlock>& RichBlock::blocks() const
{
    assert(kind_ == Kind::quote);
    return node_->blocks;
}

const std::string& RichBlock::codeText() const
{
    assert(kind_ == Kind::code);
    return node_->text;
}

const std::optional<std::string>& RichBlock::language() const
{
    assert(kind_ == Kind::code);
    return node_->language;
}

const std::vector<RichBlock::TableRow>& RichBlock::rows() const
{
    assert(kind_ == Kind::table);
    return node_->rows;
}

bool operator==(const RichBlock& left, const RichBlock& right)
{
    return left.kind_ == right.kind_ && (left.node_ == right.node_ || *left.node_ == *right.node_);
}

} // namespace tavlo
